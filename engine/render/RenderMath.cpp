/*
 * Takes a camera's pose to a view-projection matrix, then uses that matrix to find pixels on
 * screen and to cull spheres.
 */
#include "engine/render/RenderMath.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Mat4 ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    const Mat4 pose = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse pose gives camera space, then Z flips: a point 5 ahead goes from z = 5 to z =
    // -5.
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Mat4 ViewProjection(const Camera& camera, float aspect) { return camera.ProjectionMatrix(aspect) * ViewMatrix(camera); }

Vec3 ProjectToScreen(const Mat4& viewProjection, const Vec3& world, const Vec2& screenSize) {
    const Vec4 clip = viewProjection * Vec4(world, 1.f);
    // For a perspective projection clip.w is the distance along the view axis.
    if (std::abs(clip.w) < 1e-6f) return {0.f, 0.f, clip.w};
    const Vec2 ndc = Vec2(clip) / clip.w;
    // With ndc.x = 0.5 on a 1280-pixel width, x is 1.5 * 0.5 * 1280 = 960.
    return {(ndc.x + 1.f) * 0.5f * screenSize.x, (ndc.y + 1.f) * 0.5f * screenSize.y, clip.w};
}

Frustum::Frustum(const Mat4& m) {
    // Gribb and Hartmann: each plane is a sum or difference of the matrix rows.
    const Vec4 row[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = row[3] + row[i];
        planes_[2 * i + 1] = row[3] - row[i];
    }
    // Unit normals make the plane equation a true distance, comparable with a radius.
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

// Errs towards true: a sphere just outside a corner may still pass.
bool Frustum::IntersectsSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
