/*
 * Collects what gameplay code asks of a body: forces and impulses add up in accumulators, set
 * velocities raise a flag, and each field change is reported to the world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

OLDHOUSE_REGISTER(Rigidbody)

std::optional<std::string> Rigidbody::Validate() const {
    // Negated so that a NaN mass is refused too, which mass <= 0 would let through.
    if (!(mass > 0.f)) return "field \"mass\": expected a positive mass";
    if (drag < 0.f || angularDrag < 0.f) return "fields \"drag\" and \"angularDrag\": expected 0 or more";
    return std::nullopt;
}

void Rigidbody::OnStateChanged() { world().NotifyComponentChanged(*this); }

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    // The floor keeps the division below finite, as mass can be assigned without Validate. With
    // mass 2, an Impulse of 10 adds 5 to impulse_ and an Acceleration of 3 adds 6 to force_.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: force_ += f * m; break;
        case ForceMode::Impulse: impulse_ += f / m; break;
        case ForceMode::VelocityChange: impulse_ += f; break;
    }
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    // Torque is taken about a unit inertia: enough to set greybox things spinning.
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: torque_ += t; break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: angularImpulse_ += t; break;
    }
}

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
}

}  // namespace engine
