#pragma once
// A physics body on an object: the object's solid colliders move with it.
// Dynamic bodies are moved by the simulation and write their pose back to the
// transform after each step; kinematic ones follow their transform and push
// dynamic bodies. Field changes (isKinematic, mass, drag, useGravity) take
// effect at the next physics step, so a behaviour can simply assign them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode : uint8_t {
    Force,           // newtons, spread over one fixed step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared, over one fixed step, whatever the mass
};

class Rigidbody : public Component {
    OLDHOUSE_TYPE(Rigidbody)
public:
    float mass = 1.f;
    float drag = 0.f;         // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    void Fields(FieldBinder& f) override {
        f("mass", mass)("drag", drag)("angularDrag", angularDrag)("useGravity", useGravity)("isKinematic",
                                                                                            isKinematic);
    }
    std::optional<std::string> Validate() const override;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    const Vec3& velocity() const { return velocity_; }
    const Vec3& angularVelocity() const { return angularVelocity_; }
    void SetVelocity(const Vec3& v);
    void SetAngularVelocity(const Vec3& w);
    // True while the simulation has put the body to rest.
    bool IsSleeping() const { return sleeping_; }

protected:
    void OnStateChanged() override;

private:
    friend struct PhysicsBodies;
    // Velocity changes and forces wait here for the next step.
    Vec3 force_{0.f}, torque_{0.f};
    Vec3 impulse_{0.f}, angularImpulse_{0.f};  // velocity changes already divided out where needed
    Vec3 velocity_{0.f}, angularVelocity_{0.f};
    bool velocitySet_ = false, angularVelocitySet_ = false;
    bool sleeping_ = false;
};

}  // namespace engine
