#pragma once
// Named HUD actions ("Crouch", "Drop", ...) bound to keys and gamepad buttons, so
// game code asks for the action and any bound control serves. The default map:
//
//   action       key   gamepad
//   "Action"     E     A
//   "Crouch"     C     B
//   "Drop"       G     X
//   "Hide exit"  T     Y
//   "Pause"      P     Start
//   "Shoot"      R     RightShoulder
//   "Drink"      Q     LeftShoulder
//   "Throw"      F     DpadUp
//
// Escape is deliberately unbound: it is Back on every screen (the UI system's
// back bindings), which in a chapter opens the pause panel.
#include "engine/input/InputCodes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputAction {
    std::string name;
    std::vector<Key> keys;
    std::vector<GamepadButton> buttons;
};

class ActionMap {
public:
    ActionMap();  // the default map above

    void Bind(std::string_view action, Key key);
    void Bind(std::string_view action, GamepadButton button);
    void Clear() { actions_.clear(); }
    // Null when no action has that name (names are case-sensitive).
    const InputAction* Find(std::string_view action) const;
    const std::vector<InputAction>& actions() const { return actions_; }

private:
    InputAction& Get(std::string_view action);
    std::vector<InputAction> actions_;
};

}  // namespace engine
