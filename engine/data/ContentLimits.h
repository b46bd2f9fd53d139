#pragma once
// The bounds every load keeps to, in one place. Each sits an order of magnitude
// or more above the biggest real content (the river house "game2": 110 x 80 m,
// a few thousand objects with its parts, files nested 18 deep), so levels have
// room to grow while a small hostile file cannot make the game work forever,
// run out of stack or hand the physics numbers it cannot hold.
#include <cstddef>

namespace engine::limits {

// Arrays and objects inside one another in one JSON file.
inline constexpr int kJsonDepth = 200;
// Templates holding templates holding templates...
inline constexpr size_t kTemplateDepth = 64;
// Objects one scene load (or one template) may describe, templates expanded.
inline constexpr size_t kObjects = 200'000;
// How deep objects may sit below a root of a scene, templates expanded.
inline constexpr size_t kObjectDepth = 256;
// Bytes of one content file read whole.
inline constexpr size_t kFileBytes = 64u << 20;
// Metres from the origin a position may sit at, and the largest scale factor.
inline constexpr double kCoordinate = 1e5;
inline constexpr double kScale = 1e4;
// Metres any collision shape or pose is clamped to before it reaches the physics,
// whatever a file or a behaviour set.
inline constexpr float kPhysicsExtent = 1e6f;
// Sizes other data sets: a walkable area's cells along one side, a picture's
// pixels along one side.
inline constexpr float kStairRise = 100.f;  // metres one flight climbs (a real one: 3)
inline constexpr int kNavCellsPerSide = 16'384;
inline constexpr int kPictureSide = 8'192;

}  // namespace engine::limits
