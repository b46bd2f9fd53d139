#pragma once
// Scene behaviours that keep an object moving: spinning, sliding along world
// axes, and closing in on a target.
#include "engine/core/Behaviour.h"

namespace game {

// Every frame turns the object about its own axes by speed degrees per second,
// one turn per set flag in the order ForwardX, ForwardY, ForwardZ, ReverseX,
// ReverseY, ReverseZ (Reverse flags turn the other way).
class Rotator : public engine::Behaviour {
    OLDHOUSE_TYPE(Rotator)
public:
    bool ForwardX = false;
    bool ForwardY = false;
    bool ForwardZ = false;
    bool ReverseX = false;
    bool ReverseY = false;
    bool ReverseZ = false;
    float speed = 0.f;
    void Fields(engine::FieldBinder& f) override {
        f("ForwardX", ForwardX)("ForwardY", ForwardY)("ForwardZ", ForwardZ);
        f("ReverseX", ReverseX)("ReverseY", ReverseY)("ReverseZ", ReverseZ)("speed", speed);
    }
    void Update() override;
};

// Slides the object along the flagged world axes at Speed units per second. It
// keeps its own position, taken when the scene starts, and puts the object there
// every frame.
class MoveObj : public engine::Behaviour {
    OLDHOUSE_TYPE(MoveObj)
public:
    bool X = false;
    bool Y = false;
    bool Z = false;
    float SpeedX = 0.f;
    float SpeedY = 0.f;
    float SpeedZ = 0.f;
    void Fields(engine::FieldBinder& f) override {
        f("X", X)("Y", Y)("Z", Z)("SpeedX", SpeedX)("SpeedY", SpeedY)("SpeedZ", SpeedZ);
    }
    void Start() override;
    void Update() override;

private:
    engine::Vec3 _position{0.f};
};

// Follows target: at full speed while farther than slowDownDistance, the full
// speed itself growing all that time, then slowing towards minSpeed as it
// arrives. It never moves past the target.
class ObjectMovement : public engine::Behaviour {
    OLDHOUSE_TYPE(ObjectMovement)
public:
    engine::ObjectRef target;
    float minSpeed = 1.5f;
    float maxSpeed = 4.f;
    float slowDownDistance = 1.f;
    float speedIncreaseRate = 0.03f;
    void Fields(engine::FieldBinder& f) override {
        f("target", target)("minSpeed", minSpeed)("maxSpeed", maxSpeed);
        f("slowDownDistance", slowDownDistance)("speedIncreaseRate", speedIncreaseRate);
    }
    void Update() override;
};

}  // namespace game
