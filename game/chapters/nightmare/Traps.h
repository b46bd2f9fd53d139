#pragma once
// The bear traps of Nightmare play. A trap spot (TrapV2zonePlace) may set a trap
// when the chapter starts, and an adversary walking over an empty spot sets a
// new one half the time, so the house re-arms as they walk. A trap (TrapV2)
// snaps shut on the player who steps in: it hurts, slows the player for a few
// seconds, calls the grandmother and counts for the results; five taps disarm it.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/items/ItemBase.h"

namespace game {

class TrapV2 : public ClickItem {
    OLDHOUSE_TYPE(TrapV2)
public:
    static constexpr int kTapsToDisarm = 5;
    static constexpr float kJawAngle = 57.f;   // degrees about x, each jaw its own way
    static constexpr float kSlowedFor = 6.f;   // seconds of slowed movement
    static constexpr float kBreakAfter = 5.f;  // a sprung trap falls apart this long after
    static constexpr float kGoneAfter = 2.f;   // and is gone this long after falling apart
    // The push that throws the jaws off: from half a metre below the trap.
    static constexpr float kBlastForce = 100.f;
    static constexpr float kBlastRadius = 7.f;
    static constexpr float kBlastLift = 7.f;
    static constexpr float kBlastBelow = 0.5f;

    engine::ObjectRef _Zub1, _Zub2;  // the two jaws
    int _State = 0;                  // 1 once sprung or disarmed
    int _Click = 0;                  // taps so far

    TrapV2();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    // A tap: a rattle, and the fifth one disarms.
    void TakeObject() override;

private:
    void SnapShut();
    void BreakApart();
    engine::Routine BreakLater();
};

class TrapV2zonePlace : public engine::Behaviour {
    OLDHOUSE_TYPE(TrapV2zonePlace)
public:
    static constexpr const char* kTrap = "Objects/Trap";

    engine::ObjectRef _PointDropTrap;  // where the trap goes (this spot when unset)
    bool _StartTrap = false;           // a trap is set here when the chapter starts
    engine::ObjectRef _Trap;           // the trap of this spot, while there is one

    void Fields(engine::FieldBinder& f) override {
        f("_PointDropTrap", _PointDropTrap)("_StartTrap", _StartTrap)("_Trap", _Trap);
    }
    void Lookups(engine::LookupBinder& l) const override { l.Template(kTrap); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void _SetTrap();
};

}  // namespace game
