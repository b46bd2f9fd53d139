/*
 * Keeps a list of named actions, searched by exact name, each holding the keys and gamepad buttons
 * that trigger it. The constructor fills it from a default table through Bind, which adds an
 * action on first use. Rebind, ClearKeys, KeyOf and Find work only on actions that already exist,
 * so a mistyped name there never creates one.
 */
#include "engine/input/ActionMap.h"

#include <algorithm>

namespace engine {

ActionMap::ActionMap() {
    struct Default {
        const char* action;
        Key key;
        GamepadButton button;
    };
    // GamepadButton::Count marks a row with no gamepad button; the loop below skips it.
    static constexpr Default kDefaults[] = {
        {"Forward", Key::W, GamepadButton::Count},
        {"Back", Key::S, GamepadButton::Count},
        {"Left", Key::A, GamepadButton::Count},
        {"Right", Key::D, GamepadButton::Count},
        {"Action", Key::E, GamepadButton::A},
        {"Crouch", Key::C, GamepadButton::B},
        {"Drop", Key::G, GamepadButton::X},
        {"Hide exit", Key::T, GamepadButton::Y},
        {"Pause", Key::P, GamepadButton::Start},
        {"Shoot", Key::R, GamepadButton::RightShoulder},
        {"Drink", Key::Q, GamepadButton::LeftShoulder},
        {"Throw", Key::F, GamepadButton::DpadUp},
    };
    for (const Default& d : kDefaults) {
        Bind(d.action, d.key);
        if (d.button != GamepadButton::Count) Bind(d.action, d.button);
    }
}

// The reference points into actions_, so it holds only until the next action is added; Bind uses
// it at once.
InputAction& ActionMap::Get(std::string_view action) {
    for (InputAction& a : actions_)
        if (a.name == action) return a;
    return actions_.emplace_back(InputAction{std::string(action), {}, {}});
}

void ActionMap::Bind(std::string_view action, Key key) {
    auto& keys = Get(action).keys;
    // Keys keep the order they were bound in, and KeyOf reports the first.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void ActionMap::Bind(std::string_view action, GamepadButton button) {
    auto& buttons = Get(action).buttons;
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) buttons.push_back(button);
}

bool ActionMap::IsReserved(Key key) { return key == Key::Escape || key == Key::F11 || key == Key::None || key == Key::Count; }

ActionMap::Rebound ActionMap::Rebind(std::string_view action, Key key, std::string* conflict) {
    InputAction* target = nullptr;
    for (InputAction& a : actions_)
        if (a.name == action) target = &a;
    if (!target) return Rebound::UnknownAction;
    if (IsReserved(key)) return Rebound::Reserved;
    for (const InputAction& a : actions_) {
        // The target's own keys are no conflict: with W and E bound to it, a change to E succeeds
        // and leaves just E.
        if (&a == target || std::find(a.keys.begin(), a.keys.end(), key) == a.keys.end()) continue;
        if (conflict) *conflict = a.name;
        return Rebound::Conflict;
    }
    target->keys = {key};
    return Rebound::Done;
}

void ActionMap::ClearKeys(std::string_view action) {
    for (InputAction& a : actions_)
        if (a.name == action) a.keys.clear();
}

std::optional<Key> ActionMap::KeyOf(std::string_view action) const {
    const InputAction* a = Find(action);
    if (!a || a->keys.empty()) return std::nullopt;
    return a->keys.front();
}

const InputAction* ActionMap::Find(std::string_view action) const {
    for (const InputAction& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

}  // namespace engine
