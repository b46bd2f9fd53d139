#pragma once
// The drawing maths, kept apart from GL so it can be checked headless: the view
// matrix of a camera (agreeing with Camera::WorldToScreenPoint), projection to
// pixels, and frustum tests for culling.
#include "engine/core/Math.h"

namespace engine {

class Camera;

// World to GL view space. Ours looks along +Z with +X right; GL looks along -Z
// with +X right, so only Z turns over (the view is a mirror of the world axes,
// which is why front faces arrive clockwise on screen).
Mat4 ViewMatrix(const Camera& camera);
Mat4 ViewProjection(const Camera& camera, float aspect);

// Pixels from the bottom-left, and the distance in front of the eye (negative: behind).
Vec3 ProjectToScreen(const Mat4& viewProjection, const Vec3& world, const Vec2& screenSize);

// The six planes of a view-projection, pointing inwards.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool IntersectsSphere(const Vec3& center, float radius) const;

private:
    Vec4 planes_[6];
};

}  // namespace engine
