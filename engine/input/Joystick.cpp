/*
 * On-screen thumb sticks driven by touch. Enabling one registers it with the PointerRouter and the
 * touch HUD; a press that StartsHere accepts claims its finger, AfterSample follows that finger
 * through the sampled touches, and AppendQuads draws base and handle. finger_ is the claimed
 * finger, 0 for none, and ignoredFinger_ is one that no longer steers the stick but whose release
 * it still expects. FixedJoystick answers near a set center, DynamicJoystick inside a rectangle.
 */
#include "engine/input/Joystick.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

OLDHOUSE_REGISTER(FixedJoystick)
OLDHOUSE_REGISTER(DynamicJoystick)

// ---------------------------------------------------------------- Joystick

Joystick::~Joystick() { Unregister(); }

void Joystick::Fields(FieldBinder& f) {
    f("units", units)("radius", radius)("handleRange", handleRange)("handleSize", handleSize)(
        "baseColor", baseColor)("handleColor", handleColor)("drawOrder", drawOrder)("sharePresses", sharePresses);
}

std::optional<std::string> Joystick::Validate() const {
    // ToPixels treats anything but "pixels" as a fraction, so a misspelled unit has to be stopped
    // here.
    if (units != "fraction" && units != "pixels")
        return "field \"units\": expected \"fraction\" or \"pixels\", got \"" + units + "\"";
    // Written as "not greater" so that NaN fails too.
    if (!(radius > 0.f)) return "field \"radius\": expected a length above 0";
    if (!(handleRange > 0.f)) return "field \"handleRange\": expected a number above 0";
    if (!(handleSize > 0.f)) return "field \"handleSize\": expected a number above 0";
    return std::nullopt;
}

void Joystick::OnEnable() {
    input_ = world().system<Input>();
    router_ = world().system<PointerRouter>();
    if (router_) router_->AddHandler(this, kPointerPriority);
    if (input_) input_->touchHud().Add(this);
}

void Joystick::OnDisable() {
    Reset();
    Unregister();
}

// Runs from OnDisable and again from the destructor; the cleared pointers make a repeated call do
// nothing.
void Joystick::Unregister() {
    if (router_) router_->RemoveHandler(this);
    if (input_) input_->touchHud().Remove(this);
    router_ = nullptr;
    input_ = nullptr;
}

Vec2 Joystick::ToPixels(const Vec2& point, const Vec2& screen) const {
    return units == "pixels" ? point : point * screen;
}

float Joystick::ToPixels(float length, const Vec2& screen) const {
    // Fractions scale by the shorter side: 0.1 on 1920 by 1080 is 108 pixels.
    return units == "pixels" ? length : length * std::min(screen.x, screen.y);
}

void Joystick::Reset() {
    // The finger may still be on the screen; remembering it lets HandlePointer recognise its
    // release later.
    if (finger_ != 0) ignoredFinger_ = finger_;
    Release();
}

void Joystick::Release() {
    finger_ = 0;
    direction_ = Vec2(0.f);
    OnFingerUp();
}

void Joystick::Follow(const Vec2& finger) {
    const Vec2 d = (finger - base_) / range_;
    const float length = glm::length(d);
    // Inside the range the tilt is proportional; beyond it only the direction counts. With a range
    // of 100, an offset of (300, 400) gives (3, 4), length 5, and so (0.6, 0.8).
    direction_ = length > 1.f ? d / length : d;
}

void Joystick::Drag(const Vec2& finger) {
    Follow(finger);
    OnDrag();
}

bool Joystick::HandlePointer(World&, const PointerEvent& event) {
    // The mouse (pointer 0) never plays the sticks: on a mobile device it arrives as a finger.
    if (event.pointerId == 0 || !input_) return false;
    const int id = event.pointerId;
    if (event.kind == PointerEvent::Kind::Release) {
        if (id == finger_) {
            Release();
            // sharePresses changes only the return value: the stick still reacts, but does not
            // report the event as handled.
            return !sharePresses;
        }
        if (id == ignoredFinger_) {
            ignoredFinger_ = 0;
            return !sharePresses;
        }
        return false;
    }
    const Vec2 screen = input_->screenSize();
    if (finger_ != 0 || !StartsHere(event.screen, screen)) return false;
    // A new press with this id means the old touch is over, so its pending release no longer
    // counts.
    if (id == ignoredFinger_) ignoredFinger_ = 0;
    finger_ = id;
    base_ = BaseOnPress(event.screen, screen);
    // At least one pixel, since Follow divides by it.
    range_ = std::max(RangePixels(screen), 1.f);
    OnFingerDown();
    // Follow and not Drag, so landing alone does not run OnDrag.
    Follow(event.screen);
    // The finger may have moved on within the frame it landed in.
    if (const Touch* t = input_->FindTouch(id); t && t->phase != TouchPhase::Ended && t->position != event.screen)
        Drag(t->position);
    return !sharePresses;
}

void Joystick::AfterSample(const Input& input) {
    // Forget the finger once its touch is gone, or the stale id could take the release of a later
    // touch that reuses it.
    if (ignoredFinger_ != 0 && !input.FindTouch(ignoredFinger_)) ignoredFinger_ = 0;
    if (finger_ == 0) return;
    const Touch* t = input.FindTouch(finger_);
    if (!t || t->phase == TouchPhase::Ended) {
        // Let go now, before any behaviour reads the stick; the router's release is still ours.
        if (t) ignoredFinger_ = finger_;
        Release();
        return;
    }
    if (t->phase == TouchPhase::Moved) Drag(t->position);
}

void Joystick::AppendQuads(const Vec2& screen, std::vector<Quad2D>& out) const {
    std::optional<Vec2> base = pressed() ? std::optional<Vec2>(base_) : RestingBase(screen);
    if (!base) return;
    // The quads keep this pointer, so the bitmap must outlive them.
    const Bitmap* circle = &TouchHud::Circle();
    const float r = ToPixels(radius, screen);
    const float hr = r * handleSize;
    const Vec2 handle = *base + direction_ * RangePixels(screen);
    out.push_back(Quad2D{*base - Vec2(r), *base + Vec2(r), {0.f, 0.f}, {1.f, 1.f}, baseColor, circle, drawOrder});
    out.push_back(Quad2D{handle - Vec2(hr), handle + Vec2(hr), {0.f, 0.f}, {1.f, 1.f}, handleColor, circle, drawOrder + 1});
}

// ---------------------------------------------------------------- FixedJoystick

void FixedJoystick::Fields(FieldBinder& f) {
    Joystick::Fields(f);
    f("center", center);
}

bool FixedJoystick::StartsHere(const Vec2& point, const Vec2& screen) const {
    // The whole handle range answers, not only the drawn base, so a thumb that lands a little wide still counts.
    const float reach = std::max(ToPixels(radius, screen), RangePixels(screen));
    return glm::length(point - ToPixels(center, screen)) <= reach;
}

// ---------------------------------------------------------------- DynamicJoystick

void DynamicJoystick::SetMoved(bool value) {
    // Set before the callback, so a listener that reads moved sees the new value.
    moved = value;
    // Only on finger events, never per frame, so the system lookup costs nothing that matters.
    if (Input* input = world().system<Input>(); input && input->onLookStickMoved) input->onLookStickMoved(value);
}

void DynamicJoystick::Fields(FieldBinder& f) {
    Joystick::Fields(f);
    f("area", area);
}

std::optional<std::string> DynamicJoystick::Validate() const {
    if (auto error = Joystick::Validate()) return error;
    if (!(area.x < area.z && area.y < area.w)) return "field \"area\": expected [xMin, yMin, xMax, yMax] with min below max";
    return std::nullopt;
}

bool DynamicJoystick::StartsHere(const Vec2& point, const Vec2& screen) const {
    // area packs the low corner in x, y and the high corner in z, w; points on the edge count as
    // inside.
    const Vec2 lo = ToPixels(Vec2(area.x, area.y), screen), hi = ToPixels(Vec2(area.z, area.w), screen);
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

}  // namespace engine
