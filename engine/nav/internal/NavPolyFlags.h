#pragma once
// Polygon flags and areas on the walkable mesh; the queries include only
// polygons that can be walked and skip those an obstacle blocks.
#include <cstdint>

namespace engine {

inline constexpr uint16_t kNavPolyWalk = 1;
inline constexpr uint16_t kNavPolyBlocked = 2;  // under an enabled carving obstacle

// Recast's area of the ground under a carving obstacle: walkable, but kept in
// polygons of its own so the obstacle can block exactly those.
inline constexpr unsigned char kNavAreaObstacle = 1;

}  // namespace engine
