#pragma once
// What lets adversaries through and the player not: a door that vanishes for a
// second when an adversary touches it, and chapter 1's exit barrier.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

// Touched by an adversary, it stops drawing and leaves a CloseDoorSide timer
// that brings it back a second later. The player cannot use it.
class DoorSide : public engine::Behaviour {
    OLDHOUSE_TYPE(DoorSide)
    void Lookups(engine::LookupBinder& l) const override;
public:
    engine::ObjectRef Player;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OpenClose();
};

// The timer on the template "CloseDoorSide": draws DOOR again when it runs out.
class CloseDoorSide : public engine::Behaviour {
    OLDHOUSE_TYPE(CloseDoorSide)
public:
    engine::ObjectRef DOOR;
    float Timer = 1.f;

    void Fields(engine::FieldBinder& f) override { f("DOOR", DOOR)("Timer", Timer); }
    void Lookups(engine::LookupBinder& l) const override;
    void Update() override;
};

// Stands in chapter 1's exit until the grandfather's camera zones have seen the
// player; after that the first adversary to reach it takes it away.
class Game1Exit2 : public engine::Behaviour {
    OLDHOUSE_TYPE(Game1Exit2)
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OpenClose();
};

}  // namespace game
