#include "engine/input/ScriptPlayer.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Frame times add up in float steps; an event due at 0.5 s must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
// Script fingers get source ids of their own, apart from any device's.
constexpr int64_t kScriptFingerBase = int64_t{1} << 48;
}  // namespace

Result<void> ScriptPlayer::LoadScript(const std::filesystem::path& path) {
    // A folder opens as an empty stream and a pipe may never end: a script is a file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return Error{"cannot read the input script " + QuoteUntrusted(path.string()) + " (not a file)"};
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{"cannot read the input script " + QuoteUntrusted(path.string())};
    std::ostringstream text;
    text << file.rdbuf();
    return LoadScriptText(text.str(), path.string());
}

Result<void> ScriptPlayer::LoadScriptText(std::string_view text, std::string_view source) {
    auto events = ParseInputScript(text, source);
    if (!events) return Error{events.error()};
    source_ = std::string(source);
    events_ = std::move(*events);
    next_ = 0;
    releasePending_ = false;
    fingers_.clear();
    return {};
}

void ScriptPlayer::Queue(ScriptEvent e) {
    e.time = events_.empty() ? 0.0 : events_.back().time;  // due at once, in the order queued
    events_.push_back(std::move(e));
}

void ScriptPlayer::Feed(Input& input, World& world) {
    if (releasePending_) {
        input.PostMouseButton(MouseButton::Left, false);
        releasePending_ = false;
    }
    const double now = world.time().unscaledTime + kTimeEpsilon;
    while (next_ < events_.size() && events_[next_].time <= now) Play(events_[next_++], input, world);
}

void ScriptPlayer::Play(const ScriptEvent& e, Input& input, World& world) {
    using Kind = ScriptEvent::Kind;
    const Vec2 screen = input.screenSize();
    switch (e.kind) {
        case Kind::Key: input.PostKey(e.key, e.down); break;
        case Kind::MouseMove: input.PostMouseMove(e.point.Resolve(screen)); break;
        case Kind::MouseDelta: input.PostMouseDelta(e.point.Resolve(screen)); break;
        case Kind::MouseButton: input.PostMouseButton(e.mouseButton, e.down); break;
        case Kind::Touch: {
            Vec2& last = FingerPosition(e.touchId);
            if (e.hasPoint) last = e.point.Resolve(screen);  // "touch up N" alone lifts it where it is
            input.PostTouch(kScriptFingerBase + e.touchId, e.touchPhase, last);
            break;
        }
        case Kind::Tap: Tap(e, input, world); break;
        case Kind::PadButton: input.PostGamepadButton(e.padButton, e.down); break;
        case Kind::PadAxis: input.PostGamepadAxis(e.padAxis, e.value); break;
        case Kind::PadConnected: input.PostGamepadConnected(e.down); break;
        case Kind::Focus: input.PostFocus(e.down); break;
    }
}

Vec2& ScriptPlayer::FingerPosition(int touchId) {
    for (auto& [id, at] : fingers_)
        if (id == touchId) return at;
    return fingers_.emplace_back(touchId, Vec2(0.f)).second;
}

void ScriptPlayer::Tap(const ScriptEvent& e, Input& input, World& world) {
    const auto fail = [&](const std::string& why) {
        Log::Error(source_ + ":" + std::to_string(e.line) + ": tap \"" + e.object + "\": " + why + "; skipped");
    };
    const GameObject* target = world.Find(e.object);
    if (!target) return fail("no active object of that name");
    // A UI object is tapped in the middle of where the last layout put it.
    if (const auto* rect = target->GetComponent<RectTransform>()) {
        input.PostMouseMove(rect->screenRect().center());
        input.PostMouseButton(MouseButton::Left, true);
        releasePending_ = true;
        return;
    }
    const Camera* camera = ScreenCamera(world);
    if (!camera) return fail("no camera is drawing");
    const Vec3 p = camera->WorldToScreenPoint(target->transform().position(), input.screenSize());
    if (p.z <= 0.f) return fail("the object is behind the camera");
    input.PostMouseMove(Vec2(p.x, p.y));
    input.PostMouseButton(MouseButton::Left, true);
    releasePending_ = true;
}

}  // namespace engine
