/*
 * Finds panel parts by name, writes their labels and switches the cursor between panel use and
 * mouse look.
 */
#include "game/frontend/PanelLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace game::panel {

namespace {

// Depth first: a child is compared, then everything below it, before its next sibling. With
// duplicate names, a deep match under the first child therefore beats a direct second child. The
// parent itself is not compared.
engine::GameObject* FindBelow(const engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* deeper = FindBelow(*child, name)) return deeper;
    }
    return nullptr;
}

// Locked and visible are set as opposites, so a locked cursor is also hidden.
void SetCursor(engine::World& world, bool locked) {
    if (auto* input = world.system<engine::Input>()) {
        input->SetCursorLocked(locked);
        input->SetCursorVisible(!locked);
    }
}

}  // namespace

engine::GameObject* FindPart(const engine::Behaviour& self, std::string_view name) {
    if (engine::GameObject* own = FindBelow(self.transform(), name)) return own;
    return self.Find(name);
}

void SetLabel(engine::GameObject* object, std::string text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::Text>()) label->text = std::move(text);
}

void FreeCursor(engine::World& world) { SetCursor(world, false); }
void CaptureCursor(engine::World& world) { SetCursor(world, true); }

}  // namespace game::panel
