#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Quat AngleAxisDegrees(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat EulerDegrees(const Vec3& d) {
    return AngleAxisDegrees(d.y, axis::Up) * AngleAxisDegrees(d.x, axis::Right) *
           AngleAxisDegrees(d.z, axis::Forward);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f) r -= 360.f;
    return r;
}

Vec3 ToEulerDegrees(const Quat& qIn) {
    // Rotation matrix of Ry * Rx * Rz; read the angles back from its columns.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
    const float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis, give it all to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 delta = target - current;
    const float dist = glm::length(delta);
    if (dist <= maxDistance || dist == 0.f) return target;
    return current + delta / dist * maxDistance;
}

}  // namespace engine
