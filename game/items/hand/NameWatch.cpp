/*
 * Answers repeated questions about one name from two memories: the object last found, and the
 * world epoch at which a search last failed. Watch resets both and must come first.
 */
#include "game/items/hand/NameWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::hand {

void NameWatch::Watch(std::string_view name) {
    // Only a view is kept, so the caller's string must outlive the watch.
    name_ = name;
    found_.Reset();
    missedAt_.reset();
}

engine::GameObject* NameWatch::Lookup(const engine::World& world) {
    // An empty missedAt_ equals no epoch, so the first lookup always searches.
    if (missedAt_ == world.findableEpoch()) return nullptr;  // nothing new could answer to it
    engine::GameObject* go = world.Find(name_);
    if (go) missedAt_.reset();
    else missedAt_ = world.findableEpoch();
    return go;
}

bool NameWatch::Exists(const engine::World& world) {
    // A remembered object may have been switched off or renamed since, so both are checked again
    // before it counts.
    if (const engine::GameObject* go = found_.Get(); go && go->activeInHierarchy() && go->name() == name_) return true;
    found_ = Lookup(world);
    return static_cast<bool>(found_);
}

void NameWatch::Refind(const engine::World& world, engine::ObjectRef& object) {
    if (!object) object = Lookup(world);
}

}  // namespace game::hand
