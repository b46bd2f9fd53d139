#pragma once
// The ground under the player, for the footsteps: a ray straight down from the
// body names the floor it meets in VariblesGlobal::MeLand. Meeting nothing
// keeps the last kind.
#include <string_view>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game::hand {

inline constexpr float kGroundRay = 3.f;

// 1 "Land", 2 "Wood", 3 "Stone", 0 anything else.
int GroundKind(std::string_view floorName);
void ProbeGround(engine::World& world, const engine::Transform& body);

}  // namespace game::hand
