#pragma once
// The little screen layers the player's settings switch on (captions, the frame
// rate): a canvas of their own that outlives scene changes, holding one label.
#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game::overlay {

struct LabelPlace {
    engine::Vec2 anchor;    // 0..1 of the screen, also the label's pivot
    engine::Vec2 offset;    // canvas units from the anchor
    engine::Vec2 size;
    int fontSize = 24;
    const char* alignment = "MiddleCenter";
};

// A new overlay root named `name` (its canvas at `sortingOrder`) with a
// "Label" child placed as given. Returns the root.
engine::GameObject* Create(engine::World& world, const char* name, int sortingOrder, const LabelPlace& place);

}  // namespace game::overlay
