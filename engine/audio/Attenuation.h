#pragma once
// How loud a voice is at the listener's ears. Pure functions, shared by the
// mixer and its tests.
#include <algorithm>

namespace engine {

// Full volume up to minDistance, falling in a straight line to silence at maxDistance.
inline float DistanceAttenuation(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.f;
    if (distance >= maxDistance) return 0.f;
    return 1.f - (distance - minDistance) / (maxDistance - minDistance);
}

// spatialBlend 0 is a flat 2D sound (distance does not matter), 1 fully 3D.
inline float SpatialGain(float spatialBlend, float distance, float minDistance, float maxDistance) {
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    return 1.f + (DistanceAttenuation(distance, minDistance, maxDistance) - 1.f) * blend;
}

struct StereoGain {
    float left = 1.f;
    float right = 1.f;
};

// pan -1 is hard left, +1 hard right. The far ear keeps some of the sound, as a
// head would let through, so a voice beside the player is never one-eared.
inline StereoGain PanGain(float pan) {
    constexpr float kFarEar = 0.6f;  // how much the far ear loses at a hard pan
    const float p = std::clamp(pan, -1.f, 1.f);
    return {1.f - kFarEar * std::max(p, 0.f), 1.f - kFarEar * std::max(-p, 0.f)};
}

}  // namespace engine
