/*
 * Three independent movers that work on their own transform each frame and scale by deltaTime, so
 * speeds are per second whatever the frame rate. They share no state. Rotator and ObjectMovement
 * start from the current transform, while MoveObj works from a stored position.
 */
#include "game/core/MovementBehaviours.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

#include <algorithm>

namespace game {

void Rotator::Update() {
    struct Turn {
        bool Rotator::*flag;
        engine::Vec3 axis;
        float sign;
    };
    static constexpr Turn kTurns[] = {
        {&Rotator::ForwardX, engine::axis::Right, 1.f},   {&Rotator::ForwardY, engine::axis::Up, 1.f},
        {&Rotator::ForwardZ, engine::axis::Forward, 1.f}, {&Rotator::ReverseX, engine::axis::Right, -1.f},
        {&Rotator::ReverseY, engine::axis::Up, -1.f},     {&Rotator::ReverseZ, engine::axis::Forward, -1.f},
    };
    const float degrees = speed * time().deltaTime;
    // Flags add up rather than exclude each other: ForwardX and ReverseX together cancel out when
    // no other flag is set.
    for (const Turn& turn : kTurns)
        if (this->*turn.flag) transform().Rotate(turn.axis, turn.sign * degrees, engine::Space::Self);
}

void MoveObj::Start() { _position = transform().position(); }

void MoveObj::Update() {
    const float dt = time().deltaTime;
    if (X) _position.x += SpeedX * dt;
    if (Y) _position.y += SpeedY * dt;
    if (Z) _position.z += SpeedZ * dt;
    // Written even with no flag set, so a move made by other code is undone on the next frame.
    transform().SetPosition(_position);
}

void ObjectMovement::Update() {
    engine::GameObject* goal = target.Get();
    if (!goal) return;
    const engine::Vec3 here = transform().position();
    const engine::Vec3 there = goal->transform().position();
    const float dt = time().deltaTime;
    const float distance = engine::Distance(here, there);
    float step;
    if (distance > slowDownDistance) {
        step = maxSpeed * dt;
        // Grows after the step is taken, and the gain is kept: the slow-down below starts from the
        // grown speed, not the one set in the scene.
        maxSpeed += speedIncreaseRate * dt;
    } else {
        // A zero slow-down distance leaves nothing to slow down over.
        const float closeness = slowDownDistance > 0.f ? std::min(1.f, distance / slowDownDistance) : 1.f;
        // With the default speeds, at distance 0.5 closeness is 0.5 and the speed 1.5 + 0.5 * 2.5
        // = 2.75 units per second.
        step = (minSpeed + closeness * (maxSpeed - minSpeed)) * dt;
    }
    transform().SetPosition(engine::MoveTowards(here, there, step));
}

OLDHOUSE_REGISTER(Rotator)
OLDHOUSE_REGISTER(MoveObj)
OLDHOUSE_REGISTER(ObjectMovement)

}  // namespace game
