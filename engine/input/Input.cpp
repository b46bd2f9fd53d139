/*
 * Turns queued device events into one frame's input state. The Post methods only append to a
 * queue; SampleInput drops the last frame's down and up marks, lets the feeders post, then applies
 * the queue in order to the flag bytes, axes and touch list that the queries read. Left mouse and
 * finger changes also go to the pointer router as presses and releases. Losing focus lets go of
 * whatever is held before the world is told to pause.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Pointer.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

constexpr size_t kQueueReserve = 256;

// The early return also keeps a centred stick from dividing by a zero length. With the 0.15 dead
// zone a length of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, in the same direction.
Vec2 DeadZoned(Vec2 stick) {
    const float length = glm::length(stick);
    if (length <= Input::kStickDeadZone) return Vec2(0.f);
    // Rescaled so the output starts at zero at the dead zone's rim and reaches 1 at full deflection.
    const float scaled = (std::min(length, 1.f) - Input::kStickDeadZone) / (1.f - Input::kStickDeadZone);
    return stick * (scaled / length);
}

}  // namespace

Input::Input(World& world) : world_(world), router_(world.system<PointerRouter>()) {
    queue_.reserve(kQueueReserve);
    applying_.reserve(kQueueReserve);
    if (!router_) Log::Error("input: no pointer router in this world; presses will reach no collider or UI");
}

// ---------------------------------------------------------------- feeding

void Input::PostKey(Key key, bool down) {
    // Apply indexes keys_ with this code unchecked, so values outside the array must be dropped
    // here. The button and axis posts do the same.
    if (key == Key::None || key >= Key::Count) return;
    queue_.push_back({Event::Kind::Key, down, static_cast<uint8_t>(key), {}, 0, {}});
}
void Input::PostMouseMove(const Vec2& position) { queue_.push_back({Event::Kind::MouseMove, false, 0, {}, 0, position}); }
void Input::PostMouseDelta(const Vec2& pixels) { queue_.push_back({Event::Kind::MouseDelta, false, 0, {}, 0, pixels}); }
void Input::PostMouseButton(MouseButton button, bool down) {
    if (button >= MouseButton::Count) return;
    queue_.push_back({Event::Kind::MouseButton, down, static_cast<uint8_t>(button), {}, 0, {}});
}
void Input::PostTouch(int64_t sourceId, TouchPhase phase, const Vec2& position) {
    queue_.push_back({Event::Kind::Touch, false, 0, phase, sourceId, position});
}
void Input::PostFocus(bool focused) { queue_.push_back({Event::Kind::Focus, focused, 0, {}, 0, {}}); }
void Input::PostGamepadButton(GamepadButton button, bool down) {
    if (button >= GamepadButton::Count) return;
    queue_.push_back({Event::Kind::PadButton, down, static_cast<uint8_t>(button), {}, 0, {}});
}
void Input::PostGamepadAxis(GamepadAxis axis, float value) {
    if (axis >= GamepadAxis::Count) return;
    queue_.push_back({Event::Kind::PadAxis, false, static_cast<uint8_t>(axis), {}, 0, Vec2(value, 0.f)});
}
void Input::PostGamepadConnected(bool connected) {
    queue_.push_back({Event::Kind::PadConnected, connected, 0, {}, 0, {}});
}

void Input::AddFeeder(InputFeeder* feeder) {
    // Feeders are not owned: one must be removed before it is destroyed. Null and a second add are
    // ignored.
    if (feeder && std::find(feeders_.begin(), feeders_.end(), feeder) == feeders_.end()) feeders_.push_back(feeder);
}
void Input::RemoveFeeder(InputFeeder* feeder) { std::erase(feeders_, feeder); }

// ---------------------------------------------------------------- the frame

void Input::SampleInput(World& world) {
    // Must come before any event is applied, or it would wipe the down and up marks this frame is
    // about to set.
    BeginFrame();
    // The size is read again on each pass, so a feeder added from within Feed still gets its turn
    // this frame.
    for (size_t i = 0; i < feeders_.size(); ++i) feeders_[i]->Feed(*this, world);
    // Swapped out first: a pause handler reached from here may post again, for the next frame.
    applying_.swap(queue_);
    for (const Event& e : applying_) {
        // Recorded even when Apply then changes nothing, as for a repeated key down.
        if (recorder_) Record(e);
        Apply(e);
    }
    // Clearing keeps the capacity, and the next swap hands this buffer back as the empty queue.
    applying_.clear();
    if (recorder_) recorder_->EndFrame();
    // The touch HUD runs last, once this frame's touches are in place.
    hud_.AfterSample();
}

void Input::BeginFrame() {
    const auto clear = [](auto& flags) {
        // Only the held bit survives: held and down (3) becomes held (1), and up (4) becomes 0.
        for (uint8_t& f : flags) f &= kHeld;
    };
    clear(keys_);
    clear(mouseButtons_);
    clear(padButtons_);
    mouseDelta_ = Vec2(0.f);
    // Unscaled, so the right stick can still turn the view while the time scale is 0.
    lookDeltaTime_ = world_.time().unscaledDeltaTime;
    // Ended fingers had their last frame; the rest rest until an event moves them.
    int kept = 0;
    // Packs the list in place. kept never passes i, so no unread entry is overwritten, and both
    // arrays move together because they share an index.
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].phase == TouchPhase::Ended) continue;
        touches_[kept] = touches_[i];
        touchSources_[kept] = touchSources_[i];
        touches_[kept].phase = TouchPhase::Stationary;
        touches_[kept].deltaPosition = Vec2(0.f);
        ++kept;
    }
    touchCount_ = kept;
}

void Input::Press(uint8_t& flags, bool down) {
    // Repeats change nothing, so a key that auto-repeats goes down once. A press and release in
    // one frame run 0, 3, 6: not held, yet both the down and up queries answer true, so a quick
    // tap is not lost.
    if (down && !Has(flags, kHeld)) flags |= kHeld | kDown;
    if (!down && Has(flags, kHeld)) flags = static_cast<uint8_t>((flags & ~kHeld) | kUp);
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Key: Press(keys_[e.code], e.down); break;
        case Event::Kind::MouseMove:
            mousePosition_ = e.value;
            // On a mobile device a held left button drags the mouse finger along.
            if (mobile_ && GetMouseButton(0)) ApplyTouch(kMouseFinger, TouchPhase::Moved, mousePosition_);
            break;
        // Several movements may arrive in one frame, so they add up.
        case Event::Kind::MouseDelta: mouseDelta_ += e.value; break;
        case Event::Kind::MouseButton: ApplyMouseButton(static_cast<MouseButton>(e.code), e.down); break;
        case Event::Kind::Touch: ApplyTouch(e.source, e.phase, e.value); break;
        case Event::Kind::Focus: ApplyFocus(e.down); break;
        case Event::Kind::PadButton: Press(padButtons_[e.code], e.down); break;
        case Event::Kind::PadAxis: padAxes_[e.code] = std::clamp(e.value.x, -1.f, 1.f); break;
        case Event::Kind::PadConnected:
            // Held at zero, so an unmatched disconnect cannot make the count negative and hide the
            // next pad.
            gamepads_ = std::max(0, gamepads_ + (e.down ? 1 : -1));
            if (gamepads_ == 0) {  // nothing may stay held by a pad that is gone
                for (uint8_t& b : padButtons_) Press(b, false);
                padAxes_.fill(0.f);
            }
            break;
    }
}

void Input::Record(const Event& e) {
    using K = ScriptEvent::Kind;
    ScriptEvent s;
    s.time = world_.time().unscaledTime;
    s.down = e.down;
    // Copied for every kind; it stays zero for events that carry no value.
    s.point.value = e.value;
    switch (e.kind) {
        case Event::Kind::Key: s.kind = K::Key; s.key = static_cast<Key>(e.code); break;
        case Event::Kind::MouseMove: s.kind = K::MouseMove; break;
        case Event::Kind::MouseDelta: s.kind = K::MouseDelta; break;
        case Event::Kind::MouseButton: s.kind = K::MouseButton; s.mouseButton = static_cast<MouseButton>(e.code); break;
        case Event::Kind::Touch: s.kind = K::Touch; s.touchPhase = e.phase; break;
        case Event::Kind::Focus: s.kind = K::Focus; break;
        case Event::Kind::PadButton: s.kind = K::PadButton; s.padButton = static_cast<GamepadButton>(e.code); break;
        case Event::Kind::PadAxis: s.kind = K::PadAxis; s.padAxis = static_cast<GamepadAxis>(e.code); s.value = e.value.x; break;
        case Event::Kind::PadConnected: s.kind = K::PadConnected; break;
    }
    recorder_->Record(s, e.source, screenSize());
}

void Input::ApplyMouseButton(MouseButton button, bool down) {
    uint8_t& flags = mouseButtons_[Index(button)];
    // Press would ignore a repeat by itself, but the router would still be sent a second press or
    // release.
    if (Has(flags, kHeld) == down) return;
    Press(flags, down);
    if (button != MouseButton::Left) return;
    if (mobile_)
        ApplyTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, mousePosition_);
    else
        // A locked cursor is the crosshair: what the player clicks is what the
        // view centre shows, not where the pointer was when it was captured.
        PostPointer(down, cursorLocked_ ? screenSize() * 0.5f : mousePosition_, 0);
}

void Input::ApplyTouch(int64_t source, TouchPhase phase, const Vec2& position) {
    // For an unknown source, i ends at touchCount_, which is the free slot a new finger takes
    // below.
    int i = 0;
    while (i < touchCount_ && touchSources_[i] != source) ++i;
    const bool known = i < touchCount_;
    if (known && touches_[i].phase == TouchPhase::Ended) return;  // a finger id the device reuses waits a frame
    switch (phase) {
        case TouchPhase::Began:
            // Leaves the switch and is handled as a move to the new position.
            if (known) break;  // a repeated down: the finger is already here
            if (touchCount_ == kMaxTouches) {
                Log::WarningOnce("input.touches", "input: more than 10 fingers at once; the extra ones are ignored");
                return;
            }
            touches_[i] = Touch{FreeFingerId(), position, Vec2(0.f), TouchPhase::Began};
            touchSources_[i] = source;
            ++touchCount_;
            // The mouse acting as a finger does not count as a real touch, so it cannot make
            // touchHudShown stay true after mobile mode is turned off.
            if (source != kMouseFinger) touchSeen_ = true;
            PostPointer(true, position, touches_[i].fingerId);
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
            if (!known) return;
            // Movement adds up over the frame's events: from x 10 to 14 and then 20 gives a delta
            // of 10.
            touches_[i].deltaPosition += position - touches_[i].position;
            touches_[i].position = position;
            touches_[i].phase = TouchPhase::Ended;
            PostPointer(false, position, touches_[i].fingerId);
            return;
    }
    if (!known) return;
    Touch& t = touches_[i];
    t.deltaPosition += position - t.position;
    t.position = position;
    // A finger stays Began for its whole first frame even if it moves, so code waiting for Began
    // does not miss it.
    if (t.phase != TouchPhase::Began && t.deltaPosition != Vec2(0.f)) t.phase = TouchPhase::Moved;
}

void Input::ApplyFocus(bool focused) {
    // A repeated focus report must not send the world a second pause or resume.
    if (focused == focused_) return;
    focused_ = focused;
    // Releases while unfocused never arrive, so nothing may stay held across the switch.
    if (!focused) ReleaseAll();
    // From the next frame on; an open ad card or panel keeps its own time scale of 0.
    world_.time().inBackground = !focused;
    // Comes after ReleaseAll, so pause handlers that query the input find nothing held.
    world_.OnApplicationPause(!focused);
}

void Input::ReleaseAll() {
    for (uint8_t& k : keys_) Press(k, false);
    // Mouse buttons and fingers go through their Apply methods so the router gets its releases
    // too. On a mobile device this already ends the mouse finger, and the loop over touches then
    // passes it by.
    for (int b = 0; b < kMouseButtonCount; ++b) ApplyMouseButton(static_cast<MouseButton>(b), false);
    for (uint8_t& b : padButtons_) Press(b, false);
    // Ending a finger only changes its phase; touchCount_ stays the same until the next
    // BeginFrame, so the loop is not disturbed.
    for (int i = 0; i < touchCount_; ++i) ApplyTouch(touchSources_[i], TouchPhase::Ended, touches_[i].position);
}

void Input::PostPointer(bool press, const Vec2& at, int pointerId) {
    if (!router_) return;
    router_->Post(PointerEvent{press ? PointerEvent::Kind::Press : PointerEvent::Kind::Release, at, pointerId});
}

int Input::FreeFingerId() const {
    // Takes the lowest free number: with 1 and 3 in use the new finger is 2. An ended finger keeps
    // its number until BeginFrame drops it. The loop ends because the list is limited to
    // kMaxTouches.
    for (int id = 1;; ++id) {
        bool used = false;
        for (int i = 0; i < touchCount_ && !used; ++i) used = touches_[i].fingerId == id;
        if (!used) return id;
    }
}

// ---------------------------------------------------------------- queries

std::optional<Key> Input::NamedKey(std::string_view name) const {
    const std::optional<Key> key = KeyFromName(name);
    // The name is part of the warning's key, so each unknown name is logged on its own.
    if (!key) Log::WarningOnce("input.key." + std::string(name), "input: no key is named \"" + std::string(name) + "\"");
    return key;
}

bool Input::GetKey(std::string_view name) const {
    const auto key = NamedKey(name);
    return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) const {
    const auto key = NamedKey(name);
    return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) const {
    const auto key = NamedKey(name);
    return key && GetKeyUp(*key);
}

bool Input::MouseFlag(int button, uint8_t bit) const {
    // The button is a plain int from game code, so an index out of range answers false instead of
    // reading past the array.
    return button >= 0 && button < kMouseButtonCount && Has(mouseButtons_[static_cast<size_t>(button)], bit);
}

// Axes 0 and 1 are the left stick, 2 and 3 the right, so these lines depend on the order of
// GamepadAxis.
Vec2 Input::leftStick() const { return DeadZoned({padAxes_[0], padAxes_[1]}); }
Vec2 Input::rightStick() const { return DeadZoned({padAxes_[2], padAxes_[3]}); }

float Input::GetAxisRaw(std::string_view axis) const {
    // At 60 frames a second full deflection adds 35 / 60, about 0.58, as much as 5.8 pixels of
    // mouse movement. The mouse part is not scaled by time because it is already this frame's
    // movement.
    const float lookScale = kGamepadLookPerSecond * lookDeltaTime_;
    if (axis == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel + rightStick().x * lookScale;
    if (axis == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel + rightStick().y * lookScale;
    if (axis == "Horizontal") return leftStick().x;
    if (axis == "Vertical") return leftStick().y;
    Log::WarningOnce("input.axis." + std::string(axis), "input: no axis is named \"" + std::string(axis) +
                                                            "\" (there are \"Mouse X\", \"Mouse Y\", \"Horizontal\", \"Vertical\")");
    return 0.f;
}

const InputAction* Input::Action(std::string_view name) const {
    const InputAction* a = actions_.Find(name);
    if (!a) Log::WarningOnce("input.action." + std::string(name), "input: no action is named \"" + std::string(name) + "\"");
    return a;
}

bool Input::GetButton(std::string_view action) const {
    const InputAction* a = Action(action);
    if (!a) return false;
    return std::any_of(a->keys.begin(), a->keys.end(), [&](Key k) { return GetKey(k); }) ||
           std::any_of(a->buttons.begin(), a->buttons.end(), [&](GamepadButton b) { return GetGamepadButton(b); });
}

bool Input::GetButtonDown(std::string_view action) const {
    const InputAction* a = Action(action);
    if (!a) return false;
    // Each control counts alone: pressing a second one while the first is held answers true again.
    return std::any_of(a->keys.begin(), a->keys.end(), [&](Key k) { return GetKeyDown(k); }) ||
           std::any_of(a->buttons.begin(), a->buttons.end(), [&](GamepadButton b) { return GetGamepadButtonDown(b); });
}

bool Input::GetButtonUp(std::string_view action) const {
    const InputAction* a = Action(action);
    // With E and the pad's A both held, letting go of E reports nothing; the up comes when the
    // last one is released.
    if (!a || GetButton(action)) return false;  // still held through another control
    return std::any_of(a->keys.begin(), a->keys.end(), [&](Key k) { return GetKeyUp(k); }) ||
           std::any_of(a->buttons.begin(), a->buttons.end(), [&](GamepadButton b) { return GetGamepadButtonUp(b); });
}

const Touch* Input::FindTouch(int fingerId) const {
    for (int i = 0; i < touchCount_; ++i)
        if (touches_[i].fingerId == fingerId) return &touches_[i];
    return nullptr;
}

// Without a router a fixed size stands in, so the recorder and the locked cursor's centre still
// get a usable value.
Vec2 Input::screenSize() const { return router_ ? router_->screenSize : Vec2(1280.f, 720.f); }

}  // namespace engine
