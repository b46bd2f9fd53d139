#pragma once
// A capsule that walks: Move(delta) sweeps it through the world, sliding along
// walls, climbing steps up to stepOffset and standing on slopes up to
// slopeLimit. It is not simulated: nothing pushes it, and it does not push
// bodies. Triggers see it like any collider, under its object's tag. While it
// is switched off it is out of the world and setting the transform simply puts
// it there (teleport).
#include "engine/core/Math.h"
#include "engine/core/Primitives.h"

namespace engine {

enum CollisionFlags : uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

class CharacterController : public Collider {
    OLDHOUSE_TYPE(CharacterController)
public:
    float height() const { return height_; }
    float radius() const { return radius_; }
    void SetHeight(float h) { ShapeFields::Set(height_, h); }
    void SetRadius(float r) { ShapeFields::Set(radius_, r); }
    float slopeLimit = 45.f;   // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    void Fields(FieldBinder& f) override {
        BindCenter(f);
        f("height", height_)("radius", radius_)("slopeLimit", slopeLimit)("stepOffset", stepOffset)("skinWidth",
                                                                                                   skinWidth);
    }
    std::optional<std::string> Validate() const override;

    // Moves by delta (world units), stopping at and sliding along what it meets.
    CollisionFlags Move(const Vec3& delta);
    // Touched ground during the last Move.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // What the last Move achieved, per second of the frame it ran in.
    const Vec3& velocity() const { return velocity_; }

private:
    float height_ = 2.f;
    float radius_ = 0.5f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionNone;
    Vec3 velocity_{0.f};
};

}  // namespace engine
