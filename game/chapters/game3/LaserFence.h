#pragma once
// Chapter 3's laser fence "ZaborLaser": walking into the zone in front of it
// sets the alarm off and raises the fence half-way; the four-digit code typed
// on its keypad lifts it out of the way and silences the alarm for good.
// The fence stands at one of three heights: as placed, kAlarmHeight, kOpenHeight.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/world/codelock/KeypadButton.h"

namespace game {

// Raises the named fence object to world height y, x and z kept.
void LiftFence(const engine::ObjectRef& fence, float y);

class ZoneLaser : public engine::Behaviour {
    OLDHOUSE_TYPE(ZoneLaser)
public:
    static constexpr float kAlarmHeight = 2.2f;
    engine::ObjectRef ZaborLaser, AlarmOn, AlarmOn1;
    int State = 0;  // 1 once the alarm went off
    void Fields(engine::FieldBinder& f) override { f("State", State); }
    void Lookups(engine::LookupBinder& l) const override {
        l.Object("ZaborLaser").Object("AlarmOn").Object("AlarmOn1").Tag("Player");
    }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A key of the fence's keypad: it types into the same tail as the door keypad
// and takes the same four-digit code.
class CodeGame3 : public KeypadButton {
    OLDHOUSE_TYPE(CodeGame3)
public:
    static constexpr float kOpenHeight = 5.2f;
    engine::ObjectRef ZaborLaser;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    void Type() override;
};

}  // namespace game
