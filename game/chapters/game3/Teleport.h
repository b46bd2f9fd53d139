#pragma once
// Puts a walking character down somewhere else at once: its agent forgets the
// way it was going, lands on the point and takes it as its destination.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

void TeleporteT(engine::GameObject& actor, const engine::Vec3& to);

}  // namespace game
