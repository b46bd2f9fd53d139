#pragma once
// The valves on the bathroom pipes and the rising water. Each valve is turned
// once with a tap; it spins for two seconds and lets its own water out. Once
// every valve of the level is open, walking into the water trigger by the
// river raises the river up to the floor (its floating walkway with it) and
// takes the barrier before the exit away.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/ClickObjects.h"
#include "game/items/ClickRule.h"

#include <vector>

namespace game {

class ToiletRotateVentil : public ClickObjects {
    OLDHOUSE_TYPE(ToiletRotateVentil)
public:
    static constexpr float kReach = 3.f;

    engine::ObjectRef _Water;   // what it lets out, hidden until it has turned
    engine::ObjectRef Player;   // the body the movement controller drives
    float rotationDuration = 2.f;
    float targetRotation = 270.f;
    int _State = 0;             // 1 once turned
    float clickTime = click::kNeverPressed;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    // Starts the turn, when the player is in reach and the valve still shut.
    void _ClickAction() override;
    // Logs an error when another object of the scene has this valve's name:
    // the level names every valve apart.
    bool _CheckNameUniq() const;

private:
    engine::Routine Turn();
};

class ToiletTriggerWater : public engine::Behaviour {
    OLDHOUSE_TYPE(ToiletTriggerWater)
public:
    // Where the river lies before and after.
    static constexpr engine::Vec3 kRiverLow{0.f, -9.08f, 0.f};
    static constexpr engine::Vec3 kRiverHigh{0.f, -3.15f, 0.f};
    static constexpr float kWatersDelay = 0.5f;

    engine::ObjectRef _Waters;     // the spilled water, shown once the river is up
    engine::ObjectRef _Reka;       // the river
    engine::ObjectRef _BlockWalk;  // the barrier before the exit
    int _State = 0;                // 1 once the river is up
    std::vector<engine::Ref<ToiletRotateVentil>> _ToiletRotateVentils;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override { l.Tag("Player"); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool EveryValveOpen() const;

private:
    engine::Routine ShowWatersLater();
};

}  // namespace game
