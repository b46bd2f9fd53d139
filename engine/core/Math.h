#pragma once
// Vector types and the small numeric helpers behaviours use every frame.
// World axes: +Y up, +Z forward, +X right; angles in degrees wherever game code sees them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each channel 0..1.
using Color = glm::vec4;

namespace axis {
inline constexpr Vec3 Right{1.f, 0.f, 0.f};
inline constexpr Vec3 Up{0.f, 1.f, 0.f};
inline constexpr Vec3 Forward{0.f, 0.f, 1.f};
}  // namespace axis

inline Quat IdentityQuat() { return Quat(1.f, 0.f, 0.f, 0.f); }

// Euler angles in degrees, applied about Z, then X, then Y (roll, pitch, yaw), so a
// yaw always turns about the world's up axis whatever the pitch.
Quat EulerDegrees(const Vec3& degrees);
inline Quat EulerDegrees(float x, float y, float z) { return EulerDegrees(Vec3(x, y, z)); }
// The inverse of EulerDegrees, each angle in [0, 360).
Vec3 ToEulerDegrees(const Quat& q);
Quat AngleAxisDegrees(float degrees, const Vec3& axis);

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Moves by at most maxDistance and never past the target.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
inline float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace engine
