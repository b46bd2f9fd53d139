#pragma once
// Lookups the front-end panels share. A panel's parts live in its own template,
// so they are looked for under the panel first (found even while a page that
// holds them is hidden), then in the scene, for layouts that keep them apart.
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace game::panel {

// The named object anywhere under self's object, else the active one in the scene.
engine::GameObject* FindPart(const engine::Behaviour& self, std::string_view name);

// Puts text on the object's UI label; nothing when there is no object or label.
void SetLabel(engine::GameObject* object, std::string text);

// Frees the cursor for a panel (locked false, visible true) or takes it back
// for mouse look (locked, hidden). Nothing in a world without input.
void FreeCursor(engine::World& world);
void CaptureCursor(engine::World& world);

}  // namespace game::panel
