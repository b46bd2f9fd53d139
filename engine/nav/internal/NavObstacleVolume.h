#pragma once
// The ground a carving obstacle takes from the agents: the outline of its box
// seen from above, widened by the agents' radius, between the box's foot
// (less a step, so the floor it stands on counts) and its top.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class NavMeshObstacle;
struct NavSettings;

struct NavObstacleVolume {
    std::vector<float> outline;  // x, y, z per corner of a convex polygon (y unused)
    float yMin = 0.f, yMax = 0.f;

    int corners() const { return static_cast<int>(outline.size() / 3); }
    // Whether a point lies within the outline (grown by margin) and the heights.
    bool Contains(const Vec3& p, float margin) const;
};

NavObstacleVolume ObstacleVolume(const NavMeshObstacle& obstacle, const NavSettings& settings);

}  // namespace engine
