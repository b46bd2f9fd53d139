#pragma once
// An active scene object of one name, asked for every frame without scanning
// the scene every frame: an object found once is checked directly, and a name
// that found nothing is looked up again only after the world says some object
// may have become findable (placed, switched on, renamed). The answers are
// those World::Find would give.
#include "engine/core/Object.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game::hand {

class NameWatch {
public:
    // A plain name, not a path.
    void Watch(std::string_view name);
    const std::string_view& name() const { return name_; }

    // Whether an active object of the name exists now.
    bool Exists(const engine::World& world);
    // Leaves `object` alone while it is live; otherwise looks the name up again.
    void Refind(const engine::World& world, engine::ObjectRef& object);

private:
    engine::GameObject* Lookup(const engine::World& world);

    std::string_view name_;
    engine::ObjectRef found_;
    std::optional<uint64_t> missedAt_;  // the world's findable epoch when a lookup last found nothing
};

}  // namespace game::hand
