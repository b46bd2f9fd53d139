#include "engine/input/ActionMap.h"

#include <algorithm>

namespace engine {

ActionMap::ActionMap() {
    struct Default {
        const char* action;
        Key key;
        GamepadButton button;
    };
    static constexpr Default kDefaults[] = {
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
        Bind(d.action, d.button);
    }
}

InputAction& ActionMap::Get(std::string_view action) {
    for (InputAction& a : actions_)
        if (a.name == action) return a;
    return actions_.emplace_back(InputAction{std::string(action), {}, {}});
}

void ActionMap::Bind(std::string_view action, Key key) {
    auto& keys = Get(action).keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void ActionMap::Bind(std::string_view action, GamepadButton button) {
    auto& buttons = Get(action).buttons;
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) buttons.push_back(button);
}

const InputAction* ActionMap::Find(std::string_view action) const {
    for (const InputAction& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

}  // namespace engine
