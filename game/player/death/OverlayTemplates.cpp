/*
 * Shared helpers for creating overlays, sounds and the game-over panel on behalf of a behaviour.
 * Templates come from PrefabManager when one exists, otherwise straight from their path.
 */
#include "game/player/death/OverlayTemplates.h"

#include "engine/data/Prefab.h"
#include "game/core/PrefabManager.h"

namespace game {

engine::GameObject* CreateRegistered(const engine::Behaviour& caller, std::string_view path,
                                     engine::GameObject* parent) {
    if (PrefabManager* registry = PrefabManager::instance.Get()) {
        const engine::Prefab* prefab = registry->GetPrefab(path);
        // A path the registry does not know yields null; the direct route below is only for
        // running without a registry.
        return prefab ? caller.world().Instantiate(*prefab, parent) : nullptr;
    }
    return caller.Instantiate(path, parent);
}

engine::GameObject* CreateRegisteredAt(const engine::Behaviour& caller, std::string_view path,
                                       const engine::Vec3& position) {
    if (PrefabManager* registry = PrefabManager::instance.Get()) {
        const engine::Prefab* prefab = registry->GetPrefab(path);
        return prefab ? caller.world().Instantiate(*prefab, position, engine::IdentityQuat()) : nullptr;
    }
    return caller.Instantiate(path, position, engine::IdentityQuat());
}

void PlaySound(const engine::Behaviour& caller, std::string_view path) {
    // A sound is a template like the others, placed where the caller stands.
    caller.Instantiate(path, caller.transform().position(), engine::IdentityQuat());
}

engine::GameObject* ShowGameOverPanel(const engine::Behaviour& caller) {
    engine::GameObject* canvas = caller.Find("Canvas");
    // Without a canvas no panel is made and the caller gets null.
    if (!canvas) return nullptr;
    engine::GameObject* panel = caller.Instantiate("UI/PanelDeath", canvas);
    if (panel) panel->SetName("mPanelDead");
    return panel;
}

// Names the same object and template that ShowGameOverPanel uses, so the two must change together.
// Callers add it to their own Lookups, as chapter1dog2 does.
void DeclareGameOverPanel(engine::LookupBinder& l) { l.Object("Canvas").Template("UI/PanelDeath"); }

}  // namespace game
