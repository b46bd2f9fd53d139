/*
 * Handles clicks on the dynamite, which depend on what the player holds. With the lighter in hand,
 * a click triggers the gate event near the fence and toggles a message elsewhere; without it, the
 * click toggles another message and takes the dynamite in hand. Start must run first, as it finds
 * the fence.
 */
#include "game/items/Dinamit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

Dinamit::Dinamit() : HandItem(ItemRowOf("Dinamit")) {}

void Dinamit::Lookups(engine::LookupBinder& l) const {
    HandItem::Lookups(l);
    l.Object("Zabor1");
    // Each click first looks for a popup already up, to clear it.
    DeclareInfobox(l, PopupParent::CanvasByName, /*onlyIfNone=*/true);
}

void Dinamit::Start() {
    HandItem::Start();
    Zabor1 = Find("Zabor1");
}

void Dinamit::TakeObject() {
    if (item::Holding("lighter")) {
        Light();
        return;
    }
    // A click either says what lighting it needs or clears what was said.
    if (engine::GameObject* popup = FindInfobox(*this)) DeactivateAndDestroy(popup);
    else ShowInfobox(*this, VariblesGlobalText::Text73);
    // Runs whether a popup was shown or cleared: the dynamite becomes the selected object and its
    // world object is hidden.
    VariblesGlobal::SelectObject = row_.selectName;
    gameObject().SetActive(false);
}

void Dinamit::Light() {
    if (PlayerNearFence()) {
        EventManager::TriggerEvent(GameEvents::BlowUpGate);
        return;
    }
    if (engine::GameObject* popup = FindInfobox(*this)) DeactivateAndDestroy(popup);
    else ShowInfobox(*this, VariblesGlobalText::Text66);
}

// Measures from the player to the fence, not to the dynamite; a missing player or fence counts as
// too far.
bool Dinamit::PlayerNearFence() const {
    const engine::GameObject* body = Player.Get();
    const engine::GameObject* fence = Zabor1.Get();
    return body && fence && engine::Distance(body->transform().position(), fence->transform().position()) <= kFenceReach;
}

OLDHOUSE_CLICK_ITEM(Dinamit)

}  // namespace game
