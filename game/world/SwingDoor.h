#pragma once
// The doors that swing about their own vertical axis: Door and the two chapter
// doors held shut by a live cable. They share their fields, the release and the
// toggle; each one decides what a press needs and how adversaries get through.
#include "engine/core/Object.h"
#include "game/items/ClickObjects.h"
#include "game/items/ClickRule.h"
#include "game/world/DoorKit.h"

#include <string>

namespace game {

class SwingDoor : public ClickObjects {
public:
    engine::ObjectRef Player;       // "FPSController", found at start
    bool Lock = false;              // opens only for LockNameKey (or the chapter flag)
    std::string LockNameKey;        // "None" makes a door unopenable by hand
    bool Open = false;
    float Angle = 90.f;             // added to the closed yaw
    float AngleY = 0.f;             // closed yaw, taken at start
    float clickTime = click::kNeverPressed;
    std::string typeGO = "door";    // anything else (cupboards, drawers) sounds shorter

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override { Press(); }
    void OnPointerUp() override { Release(); }
    void _ClickAction() override {
        Press();
        Release();
    }

    // Flips the pose and sounds it.
    void OpenClose();

protected:
    virtual void Press() = 0;
    // A closed door is about to open (after Open flipped, before it turns).
    virtual void BeforeOpening() {}
    // Records the press when the player is within reach.
    bool AcceptPress() { return click::AcceptPress(*this, Player, door::kReach, clickTime); }
    // Only the pose: no sound, no flags.
    void Turn(bool open) { hinge_.Turn(transform(), open ? AngleY + Angle : AngleY); }

private:
    void Release();
    door::Hinge hinge_{door::Axis::Yaw};
};

}  // namespace game
