#pragma once
// Scripted input for tests and demos: a text file of timed events, one a line
// (the format is described in docs/scripted-input.md):
//
//   # walk forward for a second, then open the door
//   0.5   key down W
//   +1    key up W
//   +0.2  tap Door
//   3     touch down 1 20% 25%
//
// Parsing turns the text into events; ScriptPlayer plays them into the input system.
#include "engine/core/Result.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputCodes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A screen point, each coordinate in pixels or in percent of the screen's size.
struct ScriptPoint {
    Vec2 value{0.f};
    bool xPercent = false;
    bool yPercent = false;
    Vec2 Resolve(const Vec2& screen) const {
        return {xPercent ? value.x * 0.01f * screen.x : value.x, yPercent ? value.y * 0.01f * screen.y : value.y};
    }
};

struct ScriptEvent {
    enum class Kind : uint8_t { Key, MouseMove, MouseDelta, MouseButton, Touch, Tap, PadButton, PadAxis, PadConnected, Focus };
    double time = 0.0;  // seconds of running time since the game started
    int line = 0;
    Kind kind = Kind::Key;
    bool down = false;  // keys and buttons; gained focus; a pad connected
    Key key = Key::None;
    MouseButton mouseButton = MouseButton::Left;
    GamepadButton padButton = GamepadButton::A;
    GamepadAxis padAxis = GamepadAxis::LeftX;
    float value = 0.f;
    int touchId = 0;
    TouchPhase touchPhase = TouchPhase::Began;
    bool hasPoint = false;
    ScriptPoint point;   // mouse move and delta, touches
    std::string object;  // tap
};

// The script's events; on the first bad line the error
// "<source>:<line>: <what was wrong and what was expected>".
Result<std::vector<ScriptEvent>> ParseInputScript(std::string_view text, std::string_view source);

// One script line that parses back into the same event (time at full precision,
// numbers exact for floats). Screen points keep the form they have.
std::string FormatScriptLine(const ScriptEvent& e);

}  // namespace engine
