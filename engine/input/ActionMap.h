#pragma once
// Named HUD actions ("Crouch", "Drop", ...) bound to keys and gamepad buttons, so
// game code asks for the action and any bound control serves. The default map:
//
//   action       key   gamepad
//   "Forward"    W     -      (the sticks move; these are the keys)
//   "Back"       S     -
//   "Left"       A     -
//   "Right"      D     -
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
// back bindings), which in a chapter opens the pause panel. F11 belongs to the
// window. Neither can be given to an action.
#include "engine/input/InputCodes.h"

#include <optional>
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
    // The player's choice: the action's keys become just this one. Refused
    // (nothing changes) when another action has the key, with that action's
    // name in `conflict`, or when the key is reserved or the action unknown.
    enum class Rebound { Done, Conflict, Reserved, UnknownAction };
    Rebound Rebind(std::string_view action, Key key, std::string* conflict = nullptr);
    static bool IsReserved(Key key);
    // The action keeps its gamepad buttons and loses its keys.
    void ClearKeys(std::string_view action);
    // The first key of an action, if it has one.
    std::optional<Key> KeyOf(std::string_view action) const;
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
