#pragma once
// The desktop's hot keys by action name, as the player has bound them
// ("Forward", "Crouch", "Drop", ...; engine/input/ActionMap.h has the defaults).
// Keys only: the gamepad's buttons reach the HUD their own way.
#include "engine/input/Input.h"

#include <algorithm>
#include <string_view>

namespace game {

inline bool ActionKeyDown(const engine::Input& input, std::string_view action) {
    const engine::InputAction* a = input.actions().Find(action);
    return a && std::any_of(a->keys.begin(), a->keys.end(), [&](engine::Key k) { return input.GetKeyDown(k); });
}

inline bool ActionKeyUp(const engine::Input& input, std::string_view action) {
    const engine::InputAction* a = input.actions().Find(action);
    return a && std::any_of(a->keys.begin(), a->keys.end(), [&](engine::Key k) { return input.GetKeyUp(k); });
}

}  // namespace game
