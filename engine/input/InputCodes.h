#pragma once
// Device-independent names for keys, mouse buttons and gamepad controls. Keys
// are physical positions (W/A/S/D stay under the left hand on any layout); each
// code has one name that data, scripts and the action map use.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Backquote, Comma, Period, Slash,
    CapsLock,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Mouse buttons by index, the way game code asks for them: 0 left, 1 right, 2 middle.
enum class MouseButton : uint8_t { Left, Right, Middle, Count };
inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

// In the order of the usual gamepad layout (face buttons by position: A bottom, B right).
enum class GamepadButton : uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Sticks run -1..1 with +X right and +Y up (pushed away from the player); triggers 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Names: "W", "0".."9", "F1", "Escape", "Space", "LeftShift", "Up", ... Parsing ignores case
// and also takes "Enter" and "Esc".
const char* KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);
// "left", "right", "middle".
const char* MouseButtonName(MouseButton button);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);
// "A", "Start", "LeftShoulder", "DpadUp", ...
const char* GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
// "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger".
const char* GamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

}  // namespace engine
