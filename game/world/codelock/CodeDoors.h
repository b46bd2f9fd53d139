#pragma once
// The doors behind the code locks: the code door, which does nothing at all
// until the four-digit code has been typed, and the safe, whose door is forced
// with a screwdriver and can be shut and forced again.
#include "game/world/DoorKit.h"
#include "game/world/SwingDoor.h"

namespace game {

// Its Lock and LockNameKey go unused: the typed code is its only lock.
class DoorCode : public SwingDoor {
    OLDHOUSE_TYPE(DoorCode)
public:
    // True once the keypad's green lamp is lit ("OPEN" for the chapter).
    static bool CodeTyped();

protected:
    // Before the code, not even a press counts: no rattle, no sound.
    void Press() override;
};

class DoorSafe : public ClickObjects {
    OLDHOUSE_TYPE(DoorSafe)
public:
    static constexpr const char* kTool = "Screwdriver";
    engine::ObjectRef Player;
    bool Open = false;
    float Angle = 90.f;     // added to the closed yaw
    float AngleY = 0.f;     // closed yaw, taken at start
    float Sx = 0.f, Sy = 0.f, Sz = 0.f;  // the shift that goes with the opening
    float clickTime = click::kNeverPressed;

    void Fields(engine::FieldBinder& f) override {
        f("Open", Open)("Angle", Angle)("Sx", Sx)("Sy", Sy)("Sz", Sz);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void _ClickAction() override {
        OnPointerDown();
        OnPointerUp();
    }
    void OpenClose();

private:
    door::Hinge hinge_{door::Axis::Yaw};
};

// Marks the safe's body; it does nothing.
class DoorSafeCode : public engine::Behaviour {
    OLDHOUSE_TYPE(DoorSafeCode)
};

}  // namespace game
