#pragma once
// What tests and scripts do to the UI by name, the way a player would.
#include <string>
#include <string_view>

namespace engine {

class World;

// Presses and releases the mouse over the middle of the named button's
// rectangle, through the pointer router like a real click: true when that
// button clicked (false when something in front took the press, or the button
// cannot be clicked).
bool ClickButton(World& world, std::string_view objectName);
// The text the named object shows (a UI label or a 3D text); empty when none.
std::string TextOf(World& world, std::string_view objectName);

}  // namespace engine
