#pragma once
// The frame's input as game code sees it, whatever the device: keys, mouse,
// touches, a gamepad and named actions. Feeders (the SDL event pump, a script)
// post events at any time; they take effect together at the start of the next
// frame, so a whole frame sees one consistent state and "went down this frame"
// means exactly that. Mouse and finger presses and releases also go to the
// pointer router, which hands them to the UI and the world's colliders.
//
//   engine::Input& input = *world.system<engine::Input>();
//   if (input.GetKeyDown(engine::Key::T)) ...
//   float yaw = input.GetAxisRaw("Mouse X");
//   if (input.GetButtonDown("Crouch")) ...
//
// Axes read by GetAxisRaw:
//   "Mouse X", "Mouse Y"      this frame's mouse movement, kMouseAxisPerPixel per pixel
//                             (+Y up), plus the right stick at kGamepadLookPerSecond
//                             (full deflection, scaled by the frame time so the turn
//                             speed does not depend on the frame rate)
//   "Horizontal", "Vertical"  the left stick, -1..1 past the dead zone (keys are not
//                             mixed in: the movement script reads W/A/S/D itself)
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputCodes.h"
#include "engine/input/TouchHud.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Input;
class InputRecorder;
class PointerRouter;
class World;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;           // the pointer id: fingers from 1 (0 is the mouse)
    Vec2 position{0.f};         // pixels from the bottom-left corner
    Vec2 deltaPosition{0.f};    // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

// Hands events to the input system at the start of every frame, before they are
// applied (a script, a recorded demo).
class InputFeeder {
public:
    virtual ~InputFeeder() = default;
    virtual void Feed(Input& input, World& world) = 0;
};

class Input final : public EngineSystem {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kGamepadLookPerSecond = 35.f;
    static constexpr float kStickDeadZone = 0.15f;
    static constexpr int kMaxTouches = 10;
    static constexpr int64_t kMouseFinger = -1;  // the source id of the mouse acting as a finger

    explicit Input(World& world);

    // ---- feeding (any time; applied at the next input phase, in order)
    void PostKey(Key key, bool down);
    void PostMouseMove(const Vec2& position);  // absolute, pixels from the bottom-left
    void PostMouseDelta(const Vec2& pixels);   // relative movement, +Y up (also while locked)
    void PostMouseButton(MouseButton button, bool down);
    // sourceId is the device's own finger id; the input system numbers fingers from 1.
    void PostTouch(int64_t sourceId, TouchPhase phase, const Vec2& position);
    void PostFocus(bool focused);
    void PostGamepadButton(GamepadButton button, bool down);
    void PostGamepadAxis(GamepadAxis axis, float value);
    void PostGamepadConnected(bool connected);
    void AddFeeder(InputFeeder* feeder);
    void RemoveFeeder(InputFeeder* feeder);
    // Every applied event is also written to this recorder (none: nothing is recorded).
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // ---- keys
    bool GetKey(Key key) const { return Has(keys_[Index(key)], kHeld); }
    bool GetKeyDown(Key key) const { return Has(keys_[Index(key)], kDown); }
    bool GetKeyUp(Key key) const { return Has(keys_[Index(key)], kUp); }
    // By name ("W", "Escape"); an unknown name is false and logged once.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    // ---- mouse (0 left, 1 right, 2 middle)
    bool GetMouseButton(int button) const { return MouseFlag(button, kHeld); }
    bool GetMouseButtonDown(int button) const { return MouseFlag(button, kDown); }
    bool GetMouseButtonUp(int button) const { return MouseFlag(button, kUp); }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }  // pixels this frame, +Y up

    // ---- axes and actions
    float GetAxisRaw(std::string_view axis) const;
    bool GetButton(std::string_view action) const;
    bool GetButtonDown(std::string_view action) const;
    bool GetButtonUp(std::string_view action) const;
    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }

    // ---- gamepad (every connected pad feeds the same state)
    bool GetGamepadButton(GamepadButton b) const { return Has(padButtons_[Index(b)], kHeld); }
    bool GetGamepadButtonDown(GamepadButton b) const { return Has(padButtons_[Index(b)], kDown); }
    bool GetGamepadButtonUp(GamepadButton b) const { return Has(padButtons_[Index(b)], kUp); }
    float GetGamepadAxis(GamepadAxis axis) const { return padAxes_[Index(axis)]; }  // as reported
    Vec2 leftStick() const;   // dead zone applied, length at most 1
    Vec2 rightStick() const;
    bool gamepadConnected() const { return gamepads_ > 0; }

    // ---- touches: this frame's fingers, ended ones for one last frame
    int touchCount() const { return touchCount_; }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const Touch* FindTouch(int fingerId) const;

    // ---- cursor: stored here, applied by the window's owner
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorLocked() const { return cursorLocked_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }

    // ---- device
    // A mobile device shows the touch HUD, and the mouse's left button acts as a
    // finger there so the on-screen sticks can be played on a desktop.
    void SetMobileDevice(bool mobile) { mobile_ = mobile; }
    bool mobileDevice() const { return mobile_; }
    bool touchHudShown() const { return mobile_ || touchSeen_; }
    bool focused() const { return focused_; }
    Vec2 screenSize() const;  // the pointer router's, in pixels
    TouchHud& touchHud() { return hud_; }

    // ---- what the game listens to
    // Told each time a look stick of this world writes its moved flag, with the
    // new value; the game mirrors the flag into its own state.
    std::function<void(bool moved)> onLookStickMoved;

    void SampleInput(World& world) override;

private:
    struct Event {
        enum class Kind : uint8_t { Key, MouseMove, MouseDelta, MouseButton, Touch, Focus, PadButton, PadAxis, PadConnected };
        Kind kind = Kind::Key;
        bool down = false;  // keys and buttons; gained focus; a pad connected
        uint8_t code = 0;   // Key, MouseButton, GamepadButton or GamepadAxis
        TouchPhase phase = TouchPhase::Began;
        int64_t source = 0;
        Vec2 value{0.f};    // a position, a movement, or an axis value in x
    };
    static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
    static bool Has(uint8_t flags, uint8_t bit) { return (flags & bit) != 0; }
    template <class E>
    static size_t Index(E e) { return static_cast<size_t>(e); }
    static void Press(uint8_t& flags, bool down);
    bool MouseFlag(int button, uint8_t bit) const;

    void BeginFrame();
    void Apply(const Event& e);
    void Record(const Event& e);
    void ApplyMouseButton(MouseButton button, bool down);
    void ApplyTouch(int64_t source, TouchPhase phase, const Vec2& position);
    void ApplyFocus(bool focused);
    void ReleaseAll();
    void PostPointer(bool press, const Vec2& at, int pointerId);
    int FreeFingerId() const;
    const InputAction* Action(std::string_view name) const;
    std::optional<Key> NamedKey(std::string_view name) const;

    World& world_;
    PointerRouter* router_ = nullptr;
    std::vector<InputFeeder*> feeders_;
    InputRecorder* recorder_ = nullptr;
    std::vector<Event> queue_, applying_;

    std::array<uint8_t, kKeyCount> keys_{};
    std::array<uint8_t, kMouseButtonCount> mouseButtons_{};
    Vec2 mousePosition_{0.f}, mouseDelta_{0.f};
    std::array<uint8_t, kGamepadButtonCount> padButtons_{};
    std::array<float, kGamepadAxisCount> padAxes_{};
    int gamepads_ = 0;
    float lookDeltaTime_ = 0.f;  // the frame time the right stick's look is scaled by

    std::array<Touch, kMaxTouches> touches_{};
    std::array<int64_t, kMaxTouches> touchSources_{};
    int touchCount_ = 0;

    ActionMap actions_;
    TouchHud hud_{*this};
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    bool mobile_ = false;
    bool touchSeen_ = false;
    bool focused_ = true;
};

}  // namespace engine
