#pragma once
// Firecrackers: the HUD button the first one picked up brings ("UI/IcoPetard",
// key F away from the phone) throws one from the muzzle point; five seconds
// later it bangs and both adults come to see.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class ActionPitard : public engine::Behaviour {
    OLDHOUSE_TYPE(ActionPitard)
public:
    static constexpr float kThrowForce = 400.f;

    engine::ObjectRef TextIcoPetard;  // the count on the button
    engine::ObjectRef PlayerC;
    engine::ObjectRef BulletPos;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void DropPitard();
};

// On the thrown firecracker ("PitardAction").
class PitardBoom : public engine::Behaviour {
    OLDHOUSE_TYPE(PitardBoom)
public:
    static constexpr float kFuse = 5.f;
    static constexpr float kBangLasts = 3.f;

    float TimerLeft = kFuse;
    void Fields(engine::FieldBinder& f) override { f("TimerLeft", TimerLeft); }
    void Lookups(engine::LookupBinder& l) const override;
    void Update() override;
};

}  // namespace game
