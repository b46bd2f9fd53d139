#pragma once
// Creating the overlays: the ones the scene's template registry hands out
// ("E/UI/..."), and the game-over panel that both bad endings end on.
#include "engine/core/Behaviour.h"

#include <string_view>

namespace game {

// Creates a template through the scene's registry when there is one, else
// straight from the resources; with the template's own transform, local to
// parent. Null when there is no such template.
engine::GameObject* CreateRegistered(const engine::Behaviour& caller, std::string_view path,
                                     engine::GameObject* parent = nullptr);

// The same, placed at a world position (a sound where something happened).
engine::GameObject* CreateRegisteredAt(const engine::Behaviour& caller, std::string_view path,
                                       const engine::Vec3& position);

// A sound template played where the caller stands.
void PlaySound(const engine::Behaviour& caller, std::string_view path);

// "UI/PanelDeath", named "mPanelDead", under the scene object "Canvas".
engine::GameObject* ShowGameOverPanel(const engine::Behaviour& caller);
// What a caller of ShowGameOverPanel looks up.
void DeclareGameOverPanel(engine::LookupBinder& l);

}  // namespace game
