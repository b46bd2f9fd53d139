#include "game/core/PrefabManager.h"

#include "engine/core/TypeRegistration.h"
#include "engine/data/Resources.h"

namespace game {

void PrefabManager::_Initialization() { instance = this; }

const engine::Prefab* PrefabManager::GetPrefab(std::string_view path) {
    if (auto it = prefabDictionary.find(path); it != prefabDictionary.end()) return it->second;
    const engine::Prefab* prefab = world().resources().Load(path);
    if (!prefab) return nullptr;
    prefabDictionary.emplace(std::string(path), prefab);
    return prefab;
}

void PrefabManager::OnDestroy() {
    // A newer registry may already have taken the slot; leave that one alone.
    if (instance == this) instance.Reset();
}

OLDHOUSE_REGISTER(PrefabManager)

}  // namespace game
