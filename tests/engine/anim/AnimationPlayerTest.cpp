// Clips on an AnimationPlayer: keyframes interpolate, activation switches at its
// times, and events fire once each per pass, in order, whatever the frame length,
// again on every loop and never after a stop.
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Loaded.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace animtest {

// One list shared by the whole process, built on first use. The probes are created from scene JSON
// and hold no link to the test, so they report here. It outlives each test, so the fixture's
// constructor empties it, and a test that starts several scenes has to empty it again itself.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Receives clip events and writes them down.
class EventProbe : public Behaviour {
    OLDHOUSE_TYPE(EventProbe)
public:
    void A() { Calls().push_back("A"); }
    void B() { Calls().push_back("B"); }
    void C() { Calls().push_back("C"); }
    void D() { Calls().push_back("D"); }
};
// Scene JSON and clip events refer to the probe and its operations by these names as strings, so
// renaming one means changing the JSON in this file too.
OLDHOUSE_REGISTER(EventProbe)
OLDHOUSE_OPERATION(EventProbe, A)
OLDHOUSE_OPERATION(EventProbe, B)
OLDHOUSE_OPERATION(EventProbe, C)
OLDHOUSE_OPERATION(EventProbe, D)

}  // namespace animtest

namespace {
using animtest::Calls;
using Strings = std::vector<std::string>;

// Builds one event as JSON by plain concatenation. Nothing is escaped, so the names must not
// contain quotes or backslashes. std::to_string writes six decimals, so 0.9f becomes 0.900000. An
// empty target is used for an event aimed at the object that plays the clip.
std::string Event(float time, const char* operation, const char* target = "Probe", const char* component = "EventProbe") {
    return "{ \"time\": " + std::to_string(time) + ", \"target\": \"" + target + "\", \"component\": \"" + component +
           "\", \"operation\": \"" + operation + "\" }";
}

class AnimationPlayerTest : public ::testing::Test {
protected:
    // Writes every clip before a test can call Start, since the scene names them as files under
    // dir.
    AnimationPlayerTest() {
        Calls().clear();
        // No "length" is given, so the clip ends on its latest key: 3 s from the position track,
        // after 2 s for rotation and 2.5 s for activation. The position keys are deliberately out
        // of time order.
        dir.Write("clips/Slide.json", R"({ "tracks": [
          { "path": "Cart",
            "position": [ { "time": 1, "value": [2, 0, 0] }, { "time": 0, "value": [0, 0, 0] },
                          { "time": 3, "value": [2, 4, 0] } ],
            "rotation": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [0, 270, 0] } ] },
          { "path": "Light",
            "active": [ { "time": 0.5, "value": false }, { "time": 1, "value": true }, { "time": 2.5, "value": false } ] }
        ] })");
        // Written out of order: the clip plays them by time, keeping the file's order at equal times.
        dir.Write("clips/Events.json", "{ \"length\": 1, \"events\": [" + Event(0.9f, "D") + "," + Event(0.1f, "A") + "," +
                                           Event(0.2f, "B") + "," + Event(0.2f, "C") + "] }");
        // Stop and B share 0.3 s, and Stop comes first in the file, so file order at equal times
        // decides that B is cut off.
        dir.Write("clips/StopsItself.json", "{ \"events\": [" + Event(0.2f, "A") + "," +
                                                Event(0.3f, "Stop", "", "AnimationPlayer") + "," + Event(0.3f, "B") +
                                                "," + Event(0.5f, "C") + "] }");
        // The first three events each fail at a different lookup: operation, child object,
        // component. The last is valid and shows that the pass goes on after them.
        dir.Write("clips/BadEvents.json", "{ \"events\": [" + Event(0.1f, "NoSuchOperationPT") + "," +
                                              Event(0.2f, "A", "MissingChildPT") + "," +
                                              Event(0.3f, "A", "Probe", "NoSuchComponentPT") + "," + Event(0.4f, "B") +
                                              "] }");
    }

    // A cut-scene object playing clip, with the children the clips name.
    void Start(const std::string& clip, float frameTime = 1.f / 60.f, bool loop = false, bool playOnAwake = true) {
        // May be called more than once in a test: each call replaces the harness, so the player
        // pointer and any object found earlier belong to the old scene and must not be used again.
        HarnessOptions o;
        o.contentRoot = dir.path();
        o.frameTime = frameTime;
        h = std::make_unique<Harness>(o);
        // Spliced in after "loop": in the scene text, so it carries the loop value and then a
        // whole further key, for example: false, "playOnAwake": true.
        const std::string flags = std::string(loop ? "true" : "false") + ", \"playOnAwake\": " + (playOnAwake ? "true" : "false");
        ASSERT_TRUE(Loaded(h->LoadSceneJson(R"({ "objects": [ { "name": "Cutscene",
            "components": [ { "type": "AnimationPlayer", "clip": ")" + clip + R"(", "loop": )" + flags + R"( } ],
            "children": [ { "name": "Cart" }, { "name": "Light" },
                          { "name": "Probe", "components": [ { "type": "EventProbe" } ] } ] } ] })")));
        player = h->FindAny("Cutscene")->GetComponent<AnimationPlayer>();
    }
    Vec3 Cart() const { return h->FindAny("Cart")->transform().localPosition(); }

    // Declared before h, so it is destroyed after it, and the harness never outlives the directory
    // its content root points to.
    testsupport::TempDir dir;
    std::unique_ptr<Harness> h;
    AnimationPlayer* player = nullptr;
};

// q and -q are the same rotation, hence the absolute value. For unit quaternions a dot product
// above 0.9999 allows about 1.6 degrees of difference.
bool SameRotation(const Quat& a, const Quat& b) { return std::fabs(glm::dot(a, b)) > 0.9999f; }

}  // namespace

TEST(AnimationClipTest, PositionKeysInterpolateLinearlyAndHoldAtTheEnds) {
    const std::vector<ClipKey<Vec3>> keys = {{0.f, {0, 0, 0}}, {1.f, {2, 0, 0}}, {3.f, {2, 4, 0}}};
    struct Case {
        float time;
        Vec3 expected;
    };
    // Times outside the keys hold the first or last value. Between keys, 2.5 s is (2.5 - 1) / (3 -
    // 1) = 0.75 of the way from y 0 to y 4, giving 3. The times and results are exact in binary,
    // so plain equality works.
    for (const Case& c : {Case{-1.f, {0, 0, 0}}, Case{0.f, {0, 0, 0}}, Case{0.25f, {0.5f, 0, 0}}, Case{1.f, {2, 0, 0}},
                          Case{2.f, {2, 2, 0}}, Case{2.5f, {2, 3, 0}}, Case{3.f, {2, 4, 0}}, Case{9.f, {2, 4, 0}}})
        EXPECT_EQ(AnimationClip::Sample(keys, c.time), c.expected) << "at " << c.time << " s";
}

TEST_F(AnimationPlayerTest, TracksFollowTheClipTimeAndTheClipEndsOnItsLastKey) {
    Start("Slide", 0.25f);
    struct Case {
        int frames;  // since the start, 0.25 s each
        Vec3 cart;
        bool playing;
    };
    int done = 0;
    for (const Case& c : {Case{2, {1, 0, 0}, true}, Case{4, {2, 0, 0}, true}, Case{8, {2, 2, 0}, true},
                          Case{11, {2, 3.5f, 0}, true}, Case{12, {2, 4, 0}, false}, Case{20, {2, 4, 0}, false}}) {
        // Case frames count from the start, so only the difference is stepped. Eleven frames are
        // 2.75 s, which is 0.875 of the last stretch and gives y 3.5; the twelfth lands on the
        // last key and ends playback.
        h->Step(c.frames - done);
        done = c.frames;
        EXPECT_EQ(Cart(), c.cart) << "after " << c.frames << " frames";
        EXPECT_EQ(player->isPlaying(), c.playing) << "after " << c.frames << " frames";
    }
    // Twenty frames are 5 s, yet the clip time stays at the clip's end.
    EXPECT_FLOAT_EQ(player->time(), 3.f);
}

TEST_F(AnimationPlayerTest, RotationKeysTurnThroughTheAnglesAsWritten) {
    Start("Slide", 0.25f);
    h->Step(4);  // 1 s: half way from 0 to 270 degrees, the long way round
    // Blending quaternions by the shortest arc would give -45 degrees here, half a turn away from
    // 135, so the check tells the two methods apart.
    EXPECT_TRUE(SameRotation(h->FindAny("Cart")->transform().localRotation(), EulerDegrees(0, 135, 0)));
}

TEST_F(AnimationPlayerTest, ActivationSwitchesAtItsTimesAndLeavesTheObjectAloneBefore) {
    Start("Slide", 0.25f);
    GameObject* light = h->FindAny("Light");
    struct Case {
        int frame;
        bool active;
    };
    int done = 0;
    // Frame 1 is 0.25 s, before the first key at 0.5 s, so the light keeps the state the scene
    // gave it. Frames 2, 4 and 10 land exactly on keys and already show the new state. Frame 14 is
    // past the clip's end and the last state remains.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, true}, Case{9, true}, Case{10, false},
                          Case{14, false}}) {
        h->Step(c.frame - done);
        done = c.frame;
        EXPECT_EQ(light->activeSelf(), c.active) << "at " << c.frame * 0.25f << " s";
    }
}

TEST_F(AnimationPlayerTest, ClipsRunInGameTime) {
    Start("Slide", 0.25f);
    h->world().time().timeScale = 0.5f;
    // Four frames of 0.25 s at half speed advance the clip 0.5 s, half way to the key at x 2.
    h->Step(4);
    EXPECT_FLOAT_EQ(player->time(), 0.5f);
    EXPECT_EQ(Cart(), Vec3(1, 0, 0));
}

TEST_F(AnimationPlayerTest, EventsFireOnceEachInTimeOrder) {
    Start("Events");
    // Twice the clip's length, so a wrongly repeated pass would show up as extra calls.
    h->StepSeconds(2.0);
    EXPECT_EQ(Calls(), (Strings{"A", "B", "C", "D"}));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, AFrameThatJumpsOverSeveralEventsFiresEachInOrder) {
    Start("Events");
    // The first frame spans the events at 0.1 s and both at 0.2 s. The second reaches 0.6 s, where
    // nothing is due. The third reaches about 0.93 s and passes D at 0.9 s, and the fourth runs
    // over the end.
    h->world().Frame(0.3f);
    EXPECT_EQ(Calls(), (Strings{"A", "B", "C"}));
    h->world().Frame(0.3f);
    EXPECT_EQ(Calls(), (Strings{"A", "B", "C"}));
    h->world().Frame(1.f / 3.f);
    h->world().Frame(1.f / 3.f);
    EXPECT_EQ(Calls(), (Strings{"A", "B", "C", "D"}));
}

TEST_F(AnimationPlayerTest, ALoopingClipFiresItsEventsAgainOnEveryPass) {
    const Strings expected = {"A", "B", "C", "D", "A", "B", "C", "D", "A", "B", "C"};
    // By 2.5 s there are two full passes and half of a third, whose D would come at 2.9 s. Frames
    // of 0.25 s land on the loop point, while 0.3 s frames straddle it: the one from 0.9 to 1.2 s
    // crosses the end and the next pass's A at 1.1 s.
    for (float frame : {1.f / 60.f, 0.25f, 0.3f}) {
        Calls().clear();
        Start("Events", frame, /*loop=*/true);
        h->StepUntil([&] { return h->world().time().time >= 2.5; }, 1000);
        EXPECT_EQ(Calls(), expected) << "with frames of " << frame << " s";
        EXPECT_TRUE(player->isPlaying());
    }
}

TEST_F(AnimationPlayerTest, StoppingFiresNothingMoreAndPlayStartsOver) {
    Start("Events");
    // Stepping ends on the first frame with a call, at about 0.1 s, before B is due at 0.2 s.
    ASSERT_TRUE(h->StepUntil([] { return !Calls().empty(); }, 60));
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    h->StepSeconds(2.0);
    EXPECT_EQ(Calls(), (Strings{"A"}));

    player->Play();
    h->StepSeconds(2.0);
    // The leading A is left from the stopped pass, as the list is not cleared; the other four show
    // that Play began again from zero.
    EXPECT_EQ(Calls(), (Strings{"A", "A", "B", "C", "D"}));
}

TEST_F(AnimationPlayerTest, AnEventThatStopsThePlayerEndsThePass) {
    Start("StopsItself", 0.25f);  // A at 0.2 s, Stop at 0.3 s with B beside it, C at 0.5 s
    // The second frame covers 0.25 to 0.5 s, so Stop, B and C all fall due together. Only A may be
    // recorded: stopping must also drop events already due in the current frame.
    h->StepSeconds(1.0);
    EXPECT_EQ(Calls(), (Strings{"A"}));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, EventsThatMissTheirReceiverAreLoggedAndTheRestStillFire) {
    // Created before Start so that warnings logged while loading would count towards the exact
    // total as well.
    testsupport::LogCapture log;
    Start("BadEvents");
    h->StepSeconds(1.0);
    EXPECT_EQ(Calls(), (Strings{"B"}));
    ASSERT_EQ(log.warnings.size(), 3u);
    EXPECT_NE(log.warnings[0].find("NoSuchOperationPT"), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("MissingChildPT"), std::string::npos) << log.warnings[1];
    EXPECT_NE(log.warnings[2].find("NoSuchComponentPT"), std::string::npos) << log.warnings[2];
}

TEST_F(AnimationPlayerTest, WithoutPlayOnAwakeNothingMovesUntilPlay) {
    Start("Events", 0.25f, false, /*playOnAwake=*/false);
    // Two seconds, longer than the whole Events clip, so its events would have fired had it been
    // running.
    h->Step(8);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(Calls().empty());

    player->Play("Slide");  // another clip by name, as a cut-scene step asks for
    // Gives x 1, the value at 0.5 s: the clip starts from zero, whatever time passed before Play.
    h->Step(2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Cart(), Vec3(1, 0, 0));
}

TEST_F(AnimationPlayerTest, ToolsCanTellWhetherEventsNameRealOperations) {
    for (const char* good : {"Events", "StopsItself"}) {
        auto loaded = AnimationClip::Load(dir.path(), good);
        ASSERT_TRUE(loaded) << loaded.error();
        // CheckEventNames returns a problem text or nothing. The dereference in the message is
        // evaluated only when the expectation fails, so an empty result is never dereferenced.
        EXPECT_FALSE((*loaded)->CheckEventNames()) << *(*loaded)->CheckEventNames();
    }
    // Loading succeeds despite the wrong names; they are reported only when CheckEventNames is
    // asked.
    auto bad = AnimationClip::Load(dir.path(), "BadEvents");
    ASSERT_TRUE(bad) << bad.error();
    auto problem = (*bad)->CheckEventNames();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("EventProbe has no operation \"NoSuchOperationPT\""), std::string::npos) << *problem;
}

namespace {
// The label becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores. Each text in mentions must occur in the error.
struct BadClip {
    const char* label;
    const char* json;
    std::vector<const char*> mentions;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadClip.
void PrintTo(const BadClip& c, std::ostream* os) { *os << c.label; }
class BadClipTest : public ::testing::TestWithParam<BadClip> {};
}  // namespace

TEST_P(BadClipTest, NamesTheFileAndWhatWasExpected) {
    auto result = AnimationClip::Parse(GetParam().json, "clips/Bad.json", "Bad");
    ASSERT_FALSE(result);
    const std::string& error = result.error();
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // rfind with position 0 can match only at the start, so this requires the error to begin with
    // the path handed to Parse.
    EXPECT_EQ(error.rfind("clips/Bad.json: ", 0), 0u) << error;
    for (const char* m : GetParam().mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadClipTest,
    ::testing::Values(
        BadClip{"syntax", "{ \"tracks\": [ }", {"syntax error"}},
        BadClip{"nothing", R"({ "length": 2 })", {"expected \"tracks\" or \"events\""}},
        BadClip{"unknown_key", R"({ "track": [] })", {"unknown key \"track\""}},
        BadClip{"key_without_value", R"({ "tracks": [ { "position": [ { "time": 1 } ] } ] })",
                {"track 0 \"position\"[0]", "\"time\" and \"value\""}},
        BadClip{"short_vector", R"({ "tracks": [ { "position": [ { "time": 0, "value": [1, 2] } ] } ] })",
                {"\"value\"", "expected [x, y, z]"}},
        BadClip{"negative_time", R"({ "tracks": [ { "rotation": [ { "time": -1, "value": [0, 0, 0] } ] } ] })",
                {"\"time\"", "0 seconds or more"}},
        BadClip{"active_not_bool", R"({ "tracks": [ { "active": [ { "time": 0, "value": 1 } ] } ] })",
                {"track 0 \"active\"[0] \"value\"", "true or false"}},
        BadClip{"empty_track", R"({ "tracks": [ { "path": "Door" } ] })", {"track 0", "\"position\", \"rotation\" or \"active\""}},
        BadClip{"event_without_operation", R"({ "events": [ { "time": 1, "component": "Door" } ] })",
                {"event 0", "\"operation\""}},
        BadClip{"length_too_short", R"({ "length": 1, "events": [ { "time": 2, "component": "A", "operation": "B" } ] })",
                {"\"length\"", "1 s", "2 s"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The game's own example: a figure walks in, the lamp comes on, and the walk-in
// clip's last event starts the door's clip.
TEST(AnimationDemoTest, TheDemoCutSceneWalksInLightsTheLampAndOpensTheDoor) {
    // The checks fall at 1, 3.5 and 5 s of one run, so retiming the demo's clips means revisiting
    // these steps.
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadScene("AnimationDemo")));
    GameObject* lamp = h.FindAny("Lamp");
    auto* door = h.Find("Promo/Door")->GetComponent<AnimationPlayer>();
    ASSERT_NE(door, nullptr);
    h.StepSeconds(1.0);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(door->isPlaying());

    h.StepSeconds(2.5);
    EXPECT_EQ(h.Find("Promo/Walker")->transform().localPosition(), Vec3(0, 0, 3));
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(door->isPlaying());

    h.StepSeconds(1.5);
    EXPECT_FALSE(h.Find("Promo")->GetComponent<AnimationPlayer>()->isPlaying());
    EXPECT_FALSE(door->isPlaying());
    EXPECT_TRUE(SameRotation(h.Find("Promo/Door")->transform().localRotation(), EulerDegrees(0, -100, 0)));
}
