/*
 * Translates SDL events into posts on the engine's Input and carries the cursor state back the
 * other way. Feed switches on the event type, drops what has no counterpart, turns window and
 * finger coordinates into pixels from the bottom-left, and posts the result to input_. Pad
 * arrivals and removals go through OpenPad and ClosePad, which keep the open handles in pads_
 * until removal or destruction. ApplyCursor sets SDL's relative mouse mode, and Feed reads that
 * mode to decide whether absolute mouse positions are posted.
 */
#include "engine/input/sdl/SdlInputFeeder.h"

#include "engine/input/Input.h"
#include "engine/platform/SdlLibrary.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// The range cases need Key to list letters, digits 1 to 9 and function keys in SDL's order without
// gaps: SDL_SCANCODE_C is two past A, so it becomes Key::A + 2. Scancodes name physical positions,
// so the keyboard layout plays no part.
std::optional<Key> FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL numbers 0 after 9, so 0 can't be part of this range and has its own case below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
        // With no Key for it, Feed drops the event.
        default: return std::nullopt;
    }
}

// For the extra side buttons the result is empty, and Feed then posts neither the position nor the
// press.
std::optional<MouseButton> FromSdlButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// SDL's window coordinates (points from the top-left) as the input system's
// pixels from the bottom-left; on a high-density screen the two differ.
Vec2 ToScreen(const Input& input, uint32_t windowId, int x, int y) {
    const Vec2 screen = input.screenSize();
    int w = 0, h = 0;
    if (SDL_Window* window = Sdl().GetWindowFromID(windowId)) Sdl().GetWindowSize(window, &w, &h);
    // Without a usable window size there is nothing to scale by, and dividing would be by zero;
    // points are then taken as pixels and only y is flipped.
    if (w <= 0 || h <= 0) return {static_cast<float>(x), screen.y - static_cast<float>(y)};
    // In an 800x600 window drawn at 1600x1200 pixels, (200, 150) becomes (400, 1200 - 300) = (400,
    // 900).
    return {x * screen.x / w, screen.y - y * screen.y / h};
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float StickValue(int16_t raw) { return std::clamp(raw / 32767.f, -1.f, 1.f); }

}  // namespace

// Closes whatever is still plugged in. This calls SDL, so the feeder must be destroyed before
// SDL's controller subsystem is shut down.
SdlInputFeeder::~SdlInputFeeder() {
    for (auto& [id, pad] : pads_) Sdl().GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void SdlInputFeeder::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;  // a held key is one press
            if (auto key = FromScancode(e.key.keysym.scancode)) input_.PostKey(*key, e.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's echo of a finger, which comes on its own
            // SDL's y grows downwards, so the delta is flipped to match positions measured from
            // the bottom.
            input_.PostMouseDelta(Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)));
            // In relative mode only the delta counts; the last posted position stays as it was.
            if (!Sdl().GetRelativeMouseMode()) input_.PostMouseMove(ToScreen(input_, e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (auto button = FromSdlButton(e.button.button)) {
                // The position goes first, so the press applies where it happened even if no
                // motion event came before it.
                if (!Sdl().GetRelativeMouseMode())
                    input_.PostMouseMove(ToScreen(input_, e.button.windowID, e.button.x, e.button.y));
                input_.PostMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN);
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, which plays a finger by itself
            const Vec2 screen = input_.screenSize();
            // Finger coordinates are fractions from the top-left: (0.25, 0.25) on 1600x1200 gives
            // (400, 900).
            const Vec2 at{e.tfinger.x * screen.x, (1.f - e.tfinger.y) * screen.y};
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input_.PostTouch(static_cast<int64_t>(e.tfinger.fingerId), phase, at);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.PostFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.PostFocus(false);
            return;
        case SDL_APP_WILLENTERBACKGROUND: input_.PostFocus(false); return;
        case SDL_APP_DIDENTERFOREGROUND: input_.PostFocus(true); return;
        // SDL puts a device index in "which" here, but an instance id in the removal event below;
        // the two are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); return;
        case SDL_CONTROLLERAXISMOTION: {
            // The bound keeps the cast within GamepadAxis, whose order has to match SDL's axis
            // numbers.
            if (e.caxis.axis >= kGamepadAxisCount) return;
            const auto axis = static_cast<GamepadAxis>(e.caxis.axis);
            float v = StickValue(e.caxis.value);
            // SDL's stick Y grows downwards; ours grows away from the player.
            if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
            // The pad's id is not passed on, so input from several pads arrives as if from one.
            input_.PostGamepadAxis(axis, v);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button >= kGamepadButtonCount) return;
            input_.PostGamepadButton(static_cast<GamepadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        default: return;
    }
}

void SdlInputFeeder::OpenPad(int deviceIndex) {
    SDL_GameController* pad = Sdl().GameControllerOpen(deviceIndex);
    if (!pad) return;
    // Device indices shift as pads come and go; the instance id stays with the pad until it is
    // removed, so pads_ is keyed by it.
    const int32_t id = Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(pad));
    // SDL announces pads present at start-up too; a second open of one only adds a reference.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return p.first == id; })) {
        // Gives back that extra reference, so the single close in ClosePad or the destructor
        // really frees the pad.
        Sdl().GameControllerClose(pad);
        return;
    }
    pads_.emplace_back(id, pad);
    input_.PostGamepadConnected(true);
}

void SdlInputFeeder::ClosePad(int32_t instanceId) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const auto& p) { return p.first == instanceId; });
    // A pad that never opened has no entry, so no disconnect is posted without an earlier connect.
    if (it == pads_.end()) return;
    Sdl().GameControllerClose(static_cast<SDL_GameController*>(it->second));
    pads_.erase(it);
    input_.PostGamepadConnected(false);
}

// Compares with the values last applied, so SDL is called only on a change; both start at -1,
// which matches neither 0 nor 1, so the first call applies both. A lock overrides visibility:
// locked and visible gives visible = 0, and unlocking brings the cursor back.
void SdlInputFeeder::ApplyCursor() {
    const int lock = input_.cursorLocked() ? 1 : 0;
    const int visible = input_.cursorVisible() && !lock ? 1 : 0;
    if (lock != appliedLock_) {
        Sdl().SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        appliedLock_ = lock;
    }
    if (visible != appliedVisible_) {
        Sdl().ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = visible;
    }
}

}  // namespace engine
