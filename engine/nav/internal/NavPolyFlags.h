#pragma once
// Polygon flags on the walkable mesh; the queries include only what they name.
#include <cstdint>

namespace engine {

inline constexpr uint16_t kNavPolyWalk = 1;

}  // namespace engine
