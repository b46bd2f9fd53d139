/*
 * Translates between the input enums and their text names, in both directions. Four constant
 * tables hold the names, indexed by enum value, so enum to name is a bounds-checked array read and
 * name to enum is a linear search through Lookup that ignores case. There is no other state and no
 * call order to respect.
 */
#include "engine/input/InputCodes.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Entry i names the Key whose value is i, so this list must follow the enum's order exactly. The
// array size rejects extra entries at compile time, but a missing one would shift the later names
// and leave a null pointer at the end.
constexpr std::array<const char*, kKeyCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Return", "Space", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Up", "Down", "Left", "Right",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "Backquote", "Comma",
    "Period", "Slash",
    "CapsLock",
};

constexpr std::array<const char*, kGamepadButtonCount> kGamepadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};

constexpr std::array<const char*, kGamepadAxisCount> kGamepadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

constexpr std::array<const char*, kMouseButtonCount> kMouseButtonNames = {"left", "right", "middle"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower needs a value in the unsigned char range; a non-ASCII byte in a plain char may be
    // negative, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Index of the name in the table, the first entry skipped when it is a placeholder.
template <class E, size_t N>
std::optional<E> Lookup(const std::array<const char*, N>& names, std::string_view name, size_t first = 0) {
    for (size_t i = first; i < N; ++i)
        if (SameIgnoringCase(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

const char* KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    // Key::Count or any other value past the table reads as "None".
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

std::optional<Key> KeyFromName(std::string_view name) {
    // The aliases are tested here because the table holds only "Return" and "Escape".
    if (SameIgnoringCase(name, "Enter")) return Key::Return;
    if (SameIgnoringCase(name, "Esc")) return Key::Escape;
    // Starting at 1 makes the text "None" fail to parse instead of giving Key::None.
    return Lookup<Key>(kKeyNames, name, 1);
}

const char* MouseButtonName(MouseButton button) {
    const auto i = static_cast<size_t>(button);
    return i < kMouseButtonNames.size() ? kMouseButtonNames[i] : "?";
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    return Lookup<MouseButton>(kMouseButtonNames, name);
}

const char* GamepadButtonName(GamepadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < kGamepadButtonNames.size() ? kGamepadButtonNames[i] : "?";
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return Lookup<GamepadButton>(kGamepadButtonNames, name);
}

const char* GamepadAxisName(GamepadAxis axis) {
    const auto i = static_cast<size_t>(axis);
    return i < kGamepadAxisNames.size() ? kGamepadAxisNames[i] : "?";
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return Lookup<GamepadAxis>(kGamepadAxisNames, name);
}

}  // namespace engine
