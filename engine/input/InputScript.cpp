/*
 * Reads input scripts into lists of ScriptEvent and writes single events back as script lines.
 * ParseInputScript cuts the text into lines, ParseLine reads the time and the command word, and
 * one function per command fills in its fields, taking words in order from a shared Words reader.
 * Bad input throws LineError, which ParseInputScript catches and returns as an Error with source
 * and line number. FormatScriptLine goes the other way and has to use the words the parsers
 * accept.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Carriage return counts as space, so lines ending in CR LF read the same.
constexpr std::string_view kSpace = " \t\r";

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(kSpace);
    // Blank input ends here; substr with npos as its start would throw.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// One line's words, read front to back; each Expect* fails with what it wanted.
class Words {
public:
    explicit Words(std::string_view line) : rest_(Trim(line)) {}

    bool Empty() const { return rest_.empty(); }
    std::string_view Next() {
        const size_t end = rest_.find_first_of(kSpace);
        const std::string_view word = rest_.substr(0, end);
        // rest_ is trimmed again after each word, so Empty is true exactly when no words are left.
        rest_ = end == std::string_view::npos ? std::string_view{} : Trim(rest_.substr(end));
        return word;
    }
    std::string_view Rest() {
        const std::string_view all = rest_;
        rest_ = {};
        return all;
    }

private:
    std::string_view rest_;
};

struct LineError {
    std::string text;
};

// The whole word must be a number: "12x" and an empty word fail, and so do "inf" and "nan", which
// from_chars reads for floating types but isfinite rejects.
template <class T>
bool ParseNumber(std::string_view word, T& value) {
    // from_chars takes a minus sign but not a plus, and relative times start with one.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(static_cast<double>(value));
}

[[noreturn]] void Fail(std::string text) { throw LineError{std::move(text)}; }

// Next gives an empty view at the end of the line, so required words go through here to get an
// error that says what is missing.
std::string_view Need(Words& w, const char* what) {
    if (w.Empty()) Fail(std::string("missing ") + what);
    return w.Next();
}

float NeedNumber(Words& w, const char* what) {
    const std::string_view word = Need(w, what);
    float v = 0.f;
    if (!ParseNumber(word, v)) Fail(std::string("expected ") + what + " (a number), got " + Quoted(word));
    return v;
}

float Coordinate(Words& w, const char* what, bool& percent) {
    std::string_view word = Need(w, what);
    // "25%" sets percent and leaves 25 to parse, while "120" is pixels. A lone "%" leaves an empty
    // word, which ParseNumber refuses.
    percent = !word.empty() && word.back() == '%';
    if (percent) word.remove_suffix(1);
    float v = 0.f;
    if (!ParseNumber(word, v)) Fail(std::string("expected ") + what + " in pixels or percent (\"120\", \"25%\"), got " + Quoted(word));
    return v;
}

ScriptPoint NeedPoint(Words& w) {
    ScriptPoint p;
    // Both reads consume from the same Words, so x has to come before y. Each axis has its own
    // unit: "50% 300" is half the width and 300 pixels.
    p.value.x = Coordinate(w, "x", p.xPercent);
    p.value.y = Coordinate(w, "y", p.yPercent);
    return p;
}

bool UpOrDown(Words& w, std::string_view command) {
    const std::string_view word = Need(w, "\"down\" or \"up\"");
    if (word == "down") return true;
    if (word == "up") return false;
    Fail(std::string(command) + ": expected \"down\" or \"up\", got " + Quoted(word));
}

void ParseKey(Words& w, ScriptEvent& e) {
    e.kind = ScriptEvent::Kind::Key;
    e.down = UpOrDown(w, "key");
    const std::string_view name = Need(w, "a key name");
    const auto key = KeyFromName(name);
    if (!key) Fail("unknown key " + Quoted(name) + " (keys are named like W, 1, Space, Escape, LeftShift, Up, F1)");
    e.key = *key;
}

void ParseMouse(Words& w, ScriptEvent& e) {
    const std::string_view what = Need(w, "\"move\", \"delta\", \"down\" or \"up\"");
    if (what == "move" || what == "delta") {
        e.kind = what == "move" ? ScriptEvent::Kind::MouseMove : ScriptEvent::Kind::MouseDelta;
        e.point = NeedPoint(w);
        e.hasPoint = true;
        return;
    }
    if (what != "down" && what != "up")
        Fail("mouse: expected \"move\", \"delta\", \"down\" or \"up\", got " + Quoted(what));
    e.kind = ScriptEvent::Kind::MouseButton;
    e.down = what == "down";
    if (w.Empty()) return;  // the left button
    const std::string_view name = w.Next();
    const auto button = MouseButtonFromName(name);
    if (!button) Fail("mouse: expected \"left\", \"right\" or \"middle\", got " + Quoted(name));
    e.mouseButton = *button;
}

void ParseTouch(Words& w, ScriptEvent& e) {
    e.kind = ScriptEvent::Kind::Touch;
    const std::string_view what = Need(w, "\"down\", \"move\" or \"up\"");
    if (what == "down") e.touchPhase = TouchPhase::Began;
    else if (what == "move") e.touchPhase = TouchPhase::Moved;
    else if (what == "up") e.touchPhase = TouchPhase::Ended;
    else Fail("touch: expected \"down\", \"move\" or \"up\", got " + Quoted(what));
    const std::string_view id = Need(w, "a finger number");
    // touchId is an int, so "1.5" fails too: from_chars stops at the dot and the word is not used
    // up.
    if (!ParseNumber(id, e.touchId) || e.touchId < 1) Fail("touch: expected a finger number from 1, got " + Quoted(id));
    // Only a lift may omit its point; hasPoint then stays false, which tells it apart from a real
    // 0 0.
    if (e.touchPhase == TouchPhase::Ended && w.Empty()) return;  // lifted where it last was
    e.point = NeedPoint(w);
    e.hasPoint = true;
}

void ParseTap(Words& w, ScriptEvent& e) {
    e.kind = ScriptEvent::Kind::Tap;
    // Takes the rest of the line, so names with spaces work with or without quotes.
    std::string_view name = w.Rest();
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (name.empty()) Fail("tap: missing the object's name");
    e.object = std::string(name);
}

void ParsePad(Words& w, ScriptEvent& e) {
    const std::string_view what = Need(w, "\"down\", \"up\", \"axis\", \"connect\" or \"disconnect\"");
    if (what == "connect" || what == "disconnect") {
        e.kind = ScriptEvent::Kind::PadConnected;
        e.down = what == "connect";
        return;
    }
    if (what == "axis") {
        e.kind = ScriptEvent::Kind::PadAxis;
        const std::string_view name = Need(w, "an axis name");
        const auto axis = GamepadAxisFromName(name);
        if (!axis) Fail("pad: unknown axis " + Quoted(name) + " (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)");
        e.padAxis = *axis;
        e.value = NeedNumber(w, "the axis value");
        // NeedNumber has already refused NaN, which would slip through both comparisons.
        if (e.value < -1.f || e.value > 1.f) Fail("pad: expected an axis value from -1 to 1");
        return;
    }
    if (what != "down" && what != "up")
        Fail("pad: expected \"down\", \"up\", \"axis\", \"connect\" or \"disconnect\", got " + Quoted(what));
    e.kind = ScriptEvent::Kind::PadButton;
    e.down = what == "down";
    const std::string_view name = Need(w, "a button name");
    const auto button = GamepadButtonFromName(name);
    if (!button) Fail("pad: unknown button " + Quoted(name) + " (A, B, X, Y, Start, Back, LeftShoulder, DpadUp, ...)");
    e.padButton = *button;
}

void ParseFocus(Words& w, ScriptEvent& e) {
    e.kind = ScriptEvent::Kind::Focus;
    const std::string_view what = Need(w, "\"lost\" or \"gained\"");
    if (what != "lost" && what != "gained") Fail("focus: expected \"lost\" or \"gained\", got " + Quoted(what));
    e.down = what == "gained";
}

ScriptEvent ParseLine(std::string_view line, double previousTime) {
    Words w(line);
    ScriptEvent e;
    // Need is not required here: ParseInputScript passes only lines that are not blank, so there
    // is a first word.
    const std::string_view time = w.Next();
    const bool relative = !time.empty() && time.front() == '+';
    if (!ParseNumber(time, e.time) || e.time < 0.0)
        Fail("expected a time in seconds (\"1.5\") or after the previous line (\"+0.25\"), got " + Quoted(time));
    // After a line at 0.5, "+1" gives 1.5. An absolute time may equal the previous one but not go
    // below it, so events come out in time order.
    if (relative) e.time += previousTime;
    else if (e.time < previousTime) Fail("time " + std::string(time) + " comes before the previous line's");

    const std::string_view command = Need(w, "a command (key, mouse, touch, tap, pad, focus)");
    if (command == "key") ParseKey(w, e);
    else if (command == "mouse") ParseMouse(w, e);
    else if (command == "touch") ParseTouch(w, e);
    else if (command == "tap") ParseTap(w, e);
    else if (command == "pad") ParsePad(w, e);
    else if (command == "focus") ParseFocus(w, e);
    else Fail("unknown command " + Quoted(command) + " (expected key, mouse, touch, tap, pad or focus)");
    // ParseTap has used up its line by now; for the other commands leftover words are an error,
    // and that includes a # comment after the command.
    if (!w.Empty()) Fail("unexpected " + Quoted(w.Rest()) + " at the end of the line");
    return e;
}

}  // namespace

// All or nothing: the first bad line drops the events read so far.
Result<std::vector<ScriptEvent>> ParseInputScript(std::string_view text, std::string_view source) {
    std::vector<ScriptEvent> events;
    double previous = 0.0;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        try {
            events.push_back(ParseLine(line, previous));
        } catch (const LineError& error) {
            return Error{std::string(source) + ":" + std::to_string(lineNumber) + ": " + error.text};
        }
        events.back().line = lineNumber;
        // This is the resolved time, not the written one, so a run of relative lines adds up.
        previous = events.back().time;
    }
    return events;
}

namespace {

// Enough digits that a float reads back as the same float.
std::string Number(double v, int digits) {
    char buf[64];
    // Nine digits are enough for a float: 0.1f prints as 0.100000001, while 25 stays "25" because
    // %g drops trailing zeros.
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

std::string Coordinate(float v, bool percent) { return Number(v, 9) + (percent ? "%" : ""); }

std::string Point(const ScriptPoint& p) {
    return Coordinate(p.value.x, p.xPercent) + " " + Coordinate(p.value.y, p.yPercent);
}

}  // namespace

// The time is written as absolute, so a line does not depend on the one before it.
std::string FormatScriptLine(const ScriptEvent& e) {
    using Kind = ScriptEvent::Kind;
    // Six decimals: the player's epsilon (a microsecond) lands the event in its own frame.
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", e.time);
    std::string line = time;
    line += "  ";
    const char* upDown = e.down ? "down" : "up";
    switch (e.kind) {
        case Kind::Key: return line + "key " + upDown + " " + KeyName(e.key);
        case Kind::MouseMove: return line + "mouse move " + Point(e.point);
        case Kind::MouseDelta: return line + "mouse delta " + Point(e.point);
        case Kind::MouseButton: return line + "mouse " + upDown + " " + MouseButtonName(e.mouseButton);
        case Kind::Touch: {
            const char* phase = e.touchPhase == TouchPhase::Began ? "down" : e.touchPhase == TouchPhase::Ended ? "up" : "move";
            return line + "touch " + phase + " " + std::to_string(e.touchId) + " " + Point(e.point);
        }
        // Spaces in the name need no quotes, since ParseTap reads to the end of the line.
        case Kind::Tap: return line + "tap " + e.object;
        case Kind::PadButton: return line + "pad " + upDown + " " + GamepadButtonName(e.padButton);
        case Kind::PadAxis: return line + "pad axis " + GamepadAxisName(e.padAxis) + " " + Number(e.value, 9);
        case Kind::PadConnected: return line + "pad " + (e.down ? "connect" : "disconnect");
        case Kind::Focus: return line + "focus " + (e.down ? "gained" : "lost");
    }
    // Reached only by a kind without a case above. A new kind needs a case here and a matching
    // parser branch, or just the time is written.
    return line;
}

}  // namespace engine
