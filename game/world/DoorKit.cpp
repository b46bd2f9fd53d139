/*
 * Keeps a leaf's closed angles and turns it from them, plays sounds at a door, and recognises
 * adversaries by tag.
 */
#include "game/world/DoorKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"

namespace game::door {

float Hinge::Capture(const engine::Transform& t) {
    closed_ = t.localEulerAngles();
    return closed_[static_cast<int>(axis_)];
}

// Starts from the captured angles, so turns never add up: captured (0, 30, 0) on Yaw, turned to
// 120, gives (0, 120, 0).
void Hinge::Turn(engine::Transform& t, float degrees) const {
    engine::Vec3 angles = closed_;
    angles[static_cast<int>(axis_)] = degrees;
    t.SetLocalEulerAngles(angles);
}

void PlayAt(const engine::Behaviour& door, std::string_view soundPath) {
    door.Instantiate(soundPath, door.transform().position(), engine::IdentityQuat());
}

bool IsBot(const engine::Collider& other) { return other.gameObject().CompareTag("Bot"); }

bool IsBot(const engine::Collision& collision) {
    // A collision may carry no object; it then counts as no adversary.
    return collision.gameObject && collision.gameObject->CompareTag("Bot");
}

}  // namespace game::door
