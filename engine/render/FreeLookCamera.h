#pragma once
// A developer's flying camera for greybox scenes: hold the right mouse button
// (or lock the cursor) to look, W/A/S/D to move, Space and C to rise and sink,
// Shift to hurry. It reads the desktop keyboard and mouse directly until the
// input system offers the same; in a run without a window it stays still.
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

    // Turns and clamps; kept apart from the devices so it can be tested.
    void Look(float dxPixels, float dyPixels);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    float yaw_ = 0.f;
    float pitch_ = 0.f;  // positive looks down
};

}  // namespace engine
