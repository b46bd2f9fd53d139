#pragma once
// The scene's template registry: templates by resource path, loaded once and
// handed out from its own map afterwards. Reached through PrefabManager::instance.
#include "engine/core/Behaviour.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Prefab;
}

namespace game {

class PrefabManager : public engine::Behaviour {
    OLDHOUSE_TYPE(PrefabManager)
public:
    // A weak reference, so a registry destroyed with its scene reads as none even
    // for callers that run after it is gone.
    static inline engine::Ref<PrefabManager> instance;

    // Path -> template. The templates themselves belong to the world's resources,
    // which keep them for the world's lifetime.
    std::map<std::string, const engine::Prefab*, std::less<>> prefabDictionary;

    void _Initialization();
    // Null when there is no template at the path; nothing is stored then, so a
    // later request looks again.
    const engine::Prefab* GetPrefab(std::string_view path);

    void OnDestroy() override;
};

}  // namespace game
