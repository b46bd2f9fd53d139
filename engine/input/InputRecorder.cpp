/*
 * Turns applied input events into script lines in a text file. Open creates the file, Record adds
 * one line per event, EndFrame flushes if anything was added, and Close writes the frame count.
 * Header and footer lines start with #, which ParseInputScript skips.
 */
#include "engine/input/InputRecorder.h"

#include <algorithm>

namespace engine {

Result<void> InputRecorder::Open(const std::filesystem::path& file, std::string_view replayCommand) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) return Error{"--record: cannot write " + file.string()};
    out_ << "# Recorded input. Replay it with the same start:\n#   " << replayCommand << " --script "
         << file.filename().string() << "\n";
    out_.flush();
    return {};
}

void InputRecorder::Record(ScriptEvent e, int64_t touchSource, const Vec2& screen) {
    if (!out_.is_open()) return;
    const auto percent = [&](Vec2 at) {
        ScriptPoint p;
        p.xPercent = p.yPercent = true;
        // 480 on a screen 1920 wide becomes 25 percent; an axis of size zero gives 0 instead of a
        // division by zero.
        p.value = Vec2(screen.x > 0.f ? at.x / screen.x * 100.f : 0.f, screen.y > 0.f ? at.y / screen.y * 100.f : 0.f);
        return p;
    };
    // Mouse deltas are not positions, so they keep the form they came in.
    if (e.kind == ScriptEvent::Kind::MouseMove || e.kind == ScriptEvent::Kind::Touch) e.point = percent(e.point.value);
    if (e.kind == ScriptEvent::Kind::Touch) {
        e.hasPoint = true;
        e.touchId = FingerNumber(touchSource, e.touchPhase == TouchPhase::Ended);
    }
    out_ << FormatScriptLine(e) << "\n";
    pending_ = true;
}

void InputRecorder::EndFrame() {
    if (!pending_) return;
    out_.flush();
    pending_ = false;
}

void InputRecorder::Close(uint64_t frames) {
    if (!out_.is_open()) return;
    out_ << "# The run ended after " << frames << " frames (headless: --headless --frames " << frames << ").\n";
    out_.close();
}

int InputRecorder::FingerNumber(int64_t source, bool lifts) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == source; });
    int number = 0;
    if (it != fingers_.end()) {
        number = it->second;
        // The number is freed only after it was read, so the line for the lift still carries it.
        if (lifts) fingers_.erase(it);
        return number;
    }
    // The lowest number no finger holds, as the device would reuse it.
    for (number = 1;; ++number)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == number; })) break;
    // With 1 and 3 held, a new finger gets 2. A lift from an unknown finger gets a number but
    // holds none.
    if (!lifts) fingers_.emplace_back(source, number);
    return number;
}

}  // namespace engine
