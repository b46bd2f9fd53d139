#pragma once
// A developer's flying camera for greybox scenes: W/A/S/D to move, Space and C
// to rise and sink, Shift to hurry; the mouse looks while the cursor is locked
// (a click into the world locks it, Escape frees it) or while the right button
// is held. It reads engine::Input, so a scripted run flies it just the same.
#include "engine/core/Behaviour.h"

namespace engine {

class FreeLookCamera : public Behaviour {
    OLDHOUSE_TYPE(FreeLookCamera)
public:
    float speed = 3.f;         // metres per second
    float lookSpeed = 0.15f;   // degrees per pixel of mouse travel
    float fastFactor = 3.f;    // with Shift held

    void Fields(FieldBinder& f) override { f("speed", speed)("lookSpeed", lookSpeed)("fastFactor", fastFactor); }
    void Start() override;
    void Update() override;

    // Turns and clamps, by pixels of travel (+Y down); kept apart from the devices so it can be tested.
    void Look(float dxPixels, float dyPixels);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    void LockOrFreeCursor();

    float yaw_ = 0.f;
    float pitch_ = 0.f;  // positive looks down
};

}  // namespace engine
