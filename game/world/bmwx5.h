#pragma once
// The chapter 1 finale's getaway car. It knows which way the player left the
// house: after the exit door it clears the way for the walk out and leaves the
// yard; after the car escape it takes the place of the parked car (and of the
// grandfather beside it) and drives off along the road, faster and faster.
#include "engine/core/Behaviour.h"

namespace game {

class bmwx5 : public engine::Behaviour {
    OLDHOUSE_TYPE(bmwx5)
public:
    static constexpr float kTopSpeed = 60.f;     // metres per second
    static constexpr float kAcceleration = 3.f;  // metres per second, per second

    float Speed = 0.f;
    void Fields(engine::FieldBinder& f) override { f("Speed", Speed); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
};

}  // namespace game
