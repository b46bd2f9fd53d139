// The input script: its lines, its errors, and replaying it through a headless run.
#include "InputFixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptPlayer.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace engine;
using enginetest::InputFixture;
using Kind = ScriptEvent::Kind;

namespace {

// Parses one line and returns its first event, or a default event when there is none. It uses
// EXPECT because ASSERT cannot be used in a function that returns a value, so a bad line is
// reported and the caller goes on. The "t" is the source name that starts each error message.
ScriptEvent ParseOne(const std::string& line) {
    const auto events = ParseInputScript(line, "t");
    EXPECT_TRUE(events) << line << ": " << events.error();
    return !events || events->empty() ? ScriptEvent{} : events->front();
}

TEST(InputScriptParse, GoodLines) {
    struct Row {
        const char* line;
        Kind kind;
        double time;
        // Also stands for connected and for focus gained. A touch leaves it false even when the
        // finger goes down, since its state is in touchPhase.
        bool down;
    };
    // Extra spaces are skipped and key names ignore case. A tap takes the rest of the line as the
    // object's name, so a name with a space needs no quotes.
    const std::vector<Row> rows = {
        {"0.5 key down W", Kind::Key, 0.5, true},
        {"  2   key up   escape  ", Kind::Key, 2.0, false},
        {"1 mouse move 25% 100", Kind::MouseMove, 1.0, false},
        {"1 mouse delta -12 4", Kind::MouseDelta, 1.0, false},
        {"1 mouse down", Kind::MouseButton, 1.0, true},
        {"1 mouse up right", Kind::MouseButton, 1.0, false},
        {"1 touch down 2 10% 90%", Kind::Touch, 1.0, false},
        {"1 touch up 2", Kind::Touch, 1.0, false},
        {"1 tap Door Kitchen", Kind::Tap, 1.0, false},
        {"1 pad down Start", Kind::PadButton, 1.0, true},
        {"1 pad axis LeftY -0.5", Kind::PadAxis, 1.0, false},
        {"1 pad connect", Kind::PadConnected, 1.0, true},
        {"1 focus gained", Kind::Focus, 1.0, true},
    };
    for (const Row& r : rows) {
        const ScriptEvent e = ParseOne(r.line);
        EXPECT_EQ(e.kind, r.kind) << r.line;
        EXPECT_DOUBLE_EQ(e.time, r.time) << r.line;
        EXPECT_EQ(e.down, r.down) << r.line;
    }
    EXPECT_EQ(ParseOne("0 key up escape").key, Key::Escape);
    EXPECT_EQ(ParseOne("0 mouse up right").mouseButton, MouseButton::Right);
    // Quotes are allowed as well and do not become part of the name.
    EXPECT_EQ(ParseOne("0 tap \"Door Kitchen\"").object, "Door Kitchen");
    const ScriptEvent touch = ParseOne("0 touch move 3 25% 40");
    EXPECT_EQ(touch.touchId, 3);
    EXPECT_EQ(touch.touchPhase, TouchPhase::Moved);
    // Each coordinate has its own unit: 25% of 1000 gives 250, while 40 is in pixels and does not
    // depend on the screen's height.
    EXPECT_EQ(touch.point.Resolve({1000.f, 500.f}), Vec2(250.f, 40.f));
    // Lifting a finger may leave out the point; the replay then lifts it where it last was.
    EXPECT_FALSE(ParseOne("0 touch up 3").hasPoint);
}

// What the recorder writes parses back into the same event, floats bit for bit.
TEST(InputScriptParse, FormattedLinesParseBackUnchanged) {
    // Nine significant digits are enough to bring back any float exactly, hence values such as
    // 0.333333343 and the plain equality checks on them below.
    for (const char* line : {"0.016667 key down LeftShift", "1.5 mouse move 33.3333321% 12.5", "2 mouse delta -0.100000001 7",
                             "2 mouse up middle", "3 touch down 2 10% 90%", "3 touch move 2 11.25% 89.5%",
                             "4 tap Door Kitchen", "5 pad up DpadLeft", "5 pad axis RightTrigger 0.333333343",
                             "6 pad disconnect", "7 focus lost"}) {
        const ScriptEvent first = ParseOne(line);
        const std::string written = FormatScriptLine(first);
        const ScriptEvent again = ParseOne(written);
        EXPECT_EQ(again.kind, first.kind) << line << " -> " << written;
        // Only the time may be rounded when written, so it is compared to within a microsecond.
        EXPECT_NEAR(again.time, first.time, 1e-6) << written;
        EXPECT_EQ(again.down, first.down) << written;
        EXPECT_EQ(again.key, first.key) << written;
        EXPECT_EQ(again.mouseButton, first.mouseButton) << written;
        EXPECT_EQ(again.padButton, first.padButton) << written;
        EXPECT_EQ(again.padAxis, first.padAxis) << written;
        EXPECT_EQ(again.value, first.value) << written;
        EXPECT_EQ(again.touchId, first.touchId) << written;
        EXPECT_EQ(again.touchPhase, first.touchPhase) << written;
        EXPECT_EQ(again.object, first.object) << written;
        EXPECT_EQ(again.point.value, first.point.value) << written;
        EXPECT_EQ(again.point.xPercent, first.point.xPercent) << written;
        EXPECT_EQ(again.point.yPercent, first.point.yPercent) << written;
    }
}

TEST(InputScriptParse, TimesAreAbsoluteOrAfterThePreviousLine) {
    const auto parsed = ParseInputScript("# a comment\n\n1 key down W\n+0.25 key up W\n+0.5 key down S\n3 key up S\n", "t");
    ASSERT_TRUE(parsed) << parsed.error();
    const std::vector<ScriptEvent>& events = *parsed;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_DOUBLE_EQ(events[1].time, 1.25);
    EXPECT_DOUBLE_EQ(events[2].time, 1.75);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[3].line, 6);
}

TEST(InputScriptParse, BadLinesNameTheLineAndWhatWasExpected) {
    struct Row {
        const char* text;
        const char* message;
    };
    // Each message starts with the source name and line, and the blank line in the third row still
    // counts, giving t:3. A script must run forward in time, so a line at 1 after one at 2 is
    // refused and not sorted in.
    const std::vector<Row> rows = {
        {"soon key down W", "t:1: expected a time in seconds"},
        {"-1 key down W", "t:1: expected a time"},
        {"0 key down W\n\n1 key push W", "t:3: key: expected \"down\" or \"up\", got \"push\""},
        {"0 key down Wubble", "t:1: unknown key \"Wubble\""},
        {"0 key down", "t:1: missing a key name"},
        {"0 jump", "t:1: unknown command \"jump\""},
        {"2 key down W\n1 key up W", "t:2: time 1 comes before the previous line's"},
        {"0 mouse move 10", "t:1: missing y"},
        {"0 mouse move ten 10", "t:1: expected x in pixels or percent"},
        {"0 mouse down thumb", "t:1: mouse: expected \"left\", \"right\" or \"middle\""},
        {"0 touch down 0 1 1", "t:1: touch: expected a finger number from 1"},
        {"0 touch down 1", "t:1: missing x"},
        {"0 tap", "t:1: tap: missing the object's name"},
        {"0 pad axis LeftY 2", "t:1: pad: expected an axis value from -1 to 1"},
        {"0 pad down Triangle", "t:1: pad: unknown button \"Triangle\""},
        {"0 focus maybe", "t:1: focus: expected \"lost\" or \"gained\""},
        {"0 key down W now", "t:1: unexpected \"now\" at the end of the line"},
    };
    for (const Row& r : rows) {
        const auto parsed = ParseInputScript(r.text, "t");
        ASSERT_FALSE(parsed) << r.text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. A row may therefore give just the beginning of a long message.
        EXPECT_EQ(parsed.error().rfind(r.message, 0), 0u) << "got: " << parsed.error();
    }
}

TEST(InputScriptParse, TheDocumentedExampleParses) {
    // The example in the format's write-up, so it never drifts from what the parser takes.
    std::ifstream file(std::string(OLDHOUSE_TEST_DATA) + "/../../docs/scripted-input.md");
    ASSERT_TRUE(file);
    std::stringstream doc;
    doc << file.rdbuf();
    const std::string text = doc.str();
    // Finds the first code fence after the example's heading. The fence with its newline is four
    // characters, so the script begins at start + 4. The fence must carry no language name, or it
    // would not match.
    const size_t start = text.find("```\n", text.find("## Example"));
    ASSERT_NE(start, std::string::npos);
    const size_t end = text.find("```", start + 4);
    const auto events = ParseInputScript(std::string_view(text).substr(start + 4, end - start - 4), "example");
    ASSERT_TRUE(events) << events.error();
    // Update this count when the documented example gains or loses an event.
    EXPECT_EQ(events->size(), 11u);
}

TEST(InputScriptParse, AMissingFileSaysWhichFile) {
    ScriptPlayer player;
    const auto loaded = player.LoadScript("no/such/script.txt");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("no/such/script.txt"), std::string::npos);
}

using InputScriptReplay = InputFixture;

// The frame (at 60 per second, counted from 1) in which an event due at this time is played.
int FrameOf(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)); }

// Frames are numbered from 1 at 60 per second, so 0.1 s falls in frame 6, 0.5 s in frame 30 and
// 0.5 + 0.25 = 0.75 s in frame 45. FrameOf takes off a tiny amount before rounding up, so that a
// product like 0.1 * 60 landing just above 6 does not become 7.
TEST_F(InputScriptReplay, KeysChangeAtTheFramesTheScriptNames) {
    const char* script =
        "0.1 key down W\n"
        "0.5 key up W\n"
        "0.5 key down S\n"
        "+0.25 key up S\n";
    ScriptPlayer player;
    ASSERT_TRUE(player.LoadScriptText(script));
    input.AddFeeder(&player);
    for (int frame = 1; frame <= 60; ++frame) {
        h.Step();
        // A key counts as held from its down frame up to, but not including, its up frame: W from
        // 6 to 29. In frame 30 W is released and S pressed together, so two events due at the same
        // time must both be played in one frame.
        const bool w = frame >= FrameOf(0.1) && frame < FrameOf(0.5);
        const bool s = frame >= FrameOf(0.5) && frame < FrameOf(0.75);
        EXPECT_EQ(input.GetKey(Key::W), w) << "frame " << frame;
        EXPECT_EQ(input.GetKeyDown(Key::W), frame == FrameOf(0.1)) << "frame " << frame;
        EXPECT_EQ(input.GetKeyUp(Key::W), frame == FrameOf(0.5)) << "frame " << frame;
        EXPECT_EQ(input.GetKey(Key::S), s) << "frame " << frame;
        EXPECT_EQ(input.GetKeyUp(Key::S), frame == FrameOf(0.75)) << "frame " << frame;
    }
    EXPECT_TRUE(player.finished());
    // The player is a local and dies before the fixture's input, which must not be left with a
    // pointer to it.
    input.RemoveFeeder(&player);
}

TEST_F(InputScriptReplay, TapPressesAndReleasesOnTheObjectsScreenPoint) {
    GameObject* eye = h.world().CreateObject("Eye");
    eye->AddComponent<Camera>();
    GameObject* box = h.world().CreateObject("Box");
    box->transform().SetPosition({1.f, 0.5f, 5.f});
    // Worked out from the camera with the input's own screen size, so it is in the same pixels as
    // the events the tap will produce.
    const Vec3 expected = Camera::Current(h.world())->WorldToScreenPoint(box->transform().position(), input.screenSize());

    ScriptPlayer player;
    // The tap on Nobody is a valid line, since names are looked up only when the event is played.
    // It must log one error and let the later lines run.
    ASSERT_TRUE(player.LoadScriptText("0.1 tap Box\n0.2 tap Nobody\n0.3 touch down 1 50% 50%\n+0.1 touch up 1\n"));
    input.AddFeeder(&player);
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so the old one has to be put back before
    // this test returns.
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    std::vector<std::pair<int, PointerEvent>> seen;
    for (int frame = 1; frame <= 30; ++frame) {
        // Events beyond this count arrived during the coming step, which is how each one gets its
        // frame number.
        const size_t before = picked.events.size();
        h.Step();
        for (size_t i = before; i < picked.events.size(); ++i) seen.emplace_back(frame, picked.events[i]);
    }
    input.RemoveFeeder(&player);
    // Feeder and sink are both undone before the first ASSERT, because a failed ASSERT leaves the
    // function at once and would skip the cleanup.
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("<script>:2: tap \"Nobody\": no active object", 0), 0u) << errors[0];
    // A press and a release each for the tap on Box and for the touch.
    ASSERT_EQ(seen.size(), 4u);  // the tap on a missing object is skipped
    EXPECT_EQ(seen[0].first, FrameOf(0.1));
    EXPECT_EQ(seen[0].second.kind, PointerEvent::Kind::Press);
    EXPECT_NEAR(seen[0].second.screen.x, expected.x, 1e-3f);
    EXPECT_NEAR(seen[0].second.screen.y, expected.y, 1e-3f);
    EXPECT_EQ(seen[1].first, FrameOf(0.1) + 1);  // released the frame after
    EXPECT_EQ(seen[1].second.kind, PointerEvent::Kind::Release);
    EXPECT_EQ(seen[2].first, FrameOf(0.3));
    // Half of the harness's 1280 by 720 screen in each direction.
    EXPECT_EQ(seen[2].second.screen, Vec2(640.f, 360.f));
    EXPECT_EQ(seen[3].first, FrameOf(0.4));
    EXPECT_EQ(seen[3].second.screen, Vec2(640.f, 360.f));  // lifted where it was
}

}  // namespace
