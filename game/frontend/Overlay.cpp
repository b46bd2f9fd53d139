/*
 * Builds a canvas object with one text label beneath it and hands back the canvas object, leaving
 * the label's text for the caller to fill.
 */
#include "game/frontend/Overlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::overlay {

engine::GameObject* Create(engine::World& world, const char* name, int sortingOrder, const LabelPlace& place) {
    engine::GameObject* root = world.CreateObject(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    world.DontDestroyOnLoad(root);
    engine::GameObject* label = world.CreateObject("Label", root);
    auto* rect = label->AddComponent<engine::RectTransform>();
    // One value for both anchors and the pivot pins the label by its matching corner: anchor (1,
    // 1) holds its top-right corner, and the offset moves it from there.
    rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
    rect->sizeDelta = place.size;
    rect->anchoredPosition = place.offset;
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = place.fontSize;
    text->alignment = place.alignment;
    text->color = engine::Color(1.f);
    text->raycastTarget = false;
    return root;
}

}  // namespace game::overlay
