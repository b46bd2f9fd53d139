// The house's ordinary doors: clicks, keys, the scare, adversaries and the
// watcher that shuts a door behind them.
#include "game/text/VariblesGlobalText.h"
#include "game/world/Door.h"
#include "DoorScene.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <ostream>

namespace game {
namespace {

using doortest::Bot;
using doortest::Click;
using doortest::DoorTest;
using doortest::MoveBot;
using doortest::Player;
using doortest::Scene;
using engine::Vec3;

// A door at the origin with a trigger volume around its leaf.
std::string DoorObject(const std::string& fields, const char* rotation = "[0, 0, 0]") {
    // The extra fields are spliced in after Angle, with a comma only when there are some, so an
    // empty string still gives valid JSON. The trigger box reaches 1 m to each side of the pivot
    // and from the floor to 2 m, so a body moved to (0, 1, 0) lands at its centre.
    return R"({"name": "Door", "rotation": )" + std::string(rotation) +
           R"(, "colliders": [{"shape": "box", "trigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}],
               "components": [{"type": "Door", "Angle": 90)" +
           (fields.empty() ? "" : ", " + fields) + "}]}";
}

// Nothing is checked for null here, so the scene must hold a "Door" object with a Door component
// before this is called.
Door& DoorIn(engine::Harness& h) { return *h.Find("Door")->GetComponent<Door>(); }

// ---------------------------------------------------------------- clicks

struct ClickCase {
    const char* name;
    const char* fields;   // of the Door
    const char* held;     // VariblesGlobal::SelectObject
    // The cases use 3 m as within reach and 4.5 m as beyond it.
    float distance;       // of the player
    double hold;          // seconds between press and release
    // Stands for both the Open flag and the turned leaf, which have to agree after the click.
    bool opens;
    bool lockedAfter;
    // Compared as a whole, so a zero also asserts that the sound was not made.
    std::vector<size_t> sounds;  // SoundDoor2, doorOpen, doorClose
};
// GoogleTest finds this by argument lookup and prints the case's name on failure instead of its
// raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class DoorClick : public DoorTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoorClick, OpensOnlyForAQuickClickInReachWithTheKeyIfLocked) {
    const ClickCase& c = GetParam();
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(c.distance), DoorObject(c.fields)}))));
    h.Step();
    // Set after loading and the first step, so the click sees this item whatever start-up left in
    // the hand.
    VariblesGlobal::SelectObject = c.held;
    Click(h, DoorIn(h), c.hold);
    EXPECT_EQ(DoorIn(h).Open, c.opens);
    EXPECT_EQ(DoorIn(h).Lock, c.lockedAfter);
    EXPECT_EQ(doortest::Sounds(h, {"Sound/SoundDoor2", "Sound/doorOpen", "Sound/doorClose"}), c.sounds);
    doortest::ExpectLocalAngles(h.Find("Door")->transform(), {0, c.opens ? 90.f : 0.f, 0});
}

const char* kLockedRed = R"("Lock": true, "LockNameKey": "KeyRed")";

// The two KeyRed cases differ only in distance: at 3 m the key unlocks and opens in one click, at
// 4.5 m even the rattle is missing. SlowRelease stands within reach, so its half-second hold is
// the one thing that stops the door.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoorClick,
    ::testing::Values(ClickCase{"Unlocked", "", "", 3.f, 0.1, true, false, {1, 0, 0}},
                      ClickCase{"CupboardSoundsShort", R"("typeGO": "drawer")", "", 3.f, 0.1, true, false, {0, 1, 0}},
                      ClickCase{"KeyOpensInTheSameClick", kLockedRed, "KeyRed", 3.f, 0.1, true, false, {1, 0, 0}},
                      ClickCase{"WrongItemRattles", kLockedRed, "KeyBlue", 3.f, 0.1, false, true, {0, 0, 1}},
                      ClickCase{"EmptyHandRattles", kLockedRed, "", 3.f, 0.1, false, true, {0, 0, 1}},
                      ClickCase{"KeyOutOfReach", kLockedRed, "KeyRed", 4.5f, 0.1, false, true, {0, 0, 0}},
                      ClickCase{"OutOfReach", "", "", 4.5f, 0.1, false, false, {0, 0, 0}},
                      ClickCase{"SlowRelease", "", "", 3.f, 0.5, false, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoorTest, OnceTheKeyOpenedItTheDoorOpensWithAnyItemOrNone) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(2), DoorObject(kLockedRed)}))));
    h.Step();
    Door& door = DoorIn(h);
    // The four clicks open, shut, open and shut the door. Only the first holds the key, so the
    // later ones pass only if that click cleared the lock for good.
    for (const char* held : {"KeyRed", "", "Axe", ""}) {
        VariblesGlobal::SelectObject = held;
        const bool wasOpen = door.Open;
        Click(h, door);
        EXPECT_NE(door.Open, wasOpen) << "holding '" << held << "'";
    }
    // A refused click makes this sound, as WrongItemRattles shows, so zero means that none of the
    // four was turned down.
    EXPECT_EQ(h.CreatedCount("Sound/doorClose"), 0u);
}

TEST_F(DoorTest, TurnsItsOwnYawInItsFrameKeepingPitchAndRoll) {
    // Yaw 350 plus 90 is 440, the same pose as 80; closing comes back to 350.
    // The frame is turned, so a world-space yaw would land somewhere else.
    gametest::GameHarness h;
    // The door is a child here and is found by its path. Its authored angles are local to the
    // frame, which is what ExpectLocalAngles compares.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(2), R"({"name": "Frame", "rotation": [0, 90, 0], "children": [)" +
                                                       DoorObject("", "[10, 350, 5]") + "]}"}))));
    h.Step();
    engine::Transform& leaf = h.Find("Frame/Door")->transform();
    Door& door = *leaf.gameObject().GetComponent<Door>();
    // The authored yaw is kept as 350 and not as the equal -10; the open pose is measured from it.
    EXPECT_NEAR(door.AngleY, 350.f, 1e-3f);
    // Called directly, the action toggles the door without a press, a hold time or a held item.
    door._ClickAction();
    doortest::ExpectLocalAngles(leaf, {10, 440, 5});
    door._ClickAction();
    doortest::ExpectLocalAngles(leaf, {10, 350, 5});
    // The forced pose is written as 80 where the click's was 440. Both are the same rotation, so
    // the two ways of opening must end in one pose.
    door._OpenDoor();
    doortest::ExpectLocalAngles(leaf, {10, 80, 5});
    door._CloseDoor();
    doortest::ExpectLocalAngles(leaf, {10, 350, 5});
}

TEST_F(DoorTest, ForcedPosesLeaveTheLockAsItWas) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(2), DoorObject(R"("Lock": true, "LockNameKey": "None")")}))));
    h.Step();
    Door& door = DoorIn(h);
    door._OpenDoor();
    EXPECT_TRUE(door.Open);
    door._CloseDoor();
    EXPECT_FALSE(door.Open);
    EXPECT_TRUE(door.Lock);
    // One sound for the forced opening and one for the forced closing; the lock silences neither.
    EXPECT_EQ(h.CreatedCount("Sound/SoundDoor2"), 2u);
}

// ---------------------------------------------------------------- the scare

std::string ScareScene() {
    // The two doors stand 5 m apart and each names its own scare point, so a face's x tells which
    // door made it. "Sure" has HalloweenScream100 set and scares on its first opening, while
    // "Door" leaves it to chance.
    return Scene({Player(2), DoorObject(R"("HalloweenScream": "ScarePoint")"),
                  R"({"name": "Sure", "position": [5, 0, 0], "components": [{"type": "Door", "Angle": 90,
                      "HalloweenScream": "SurePoint", "HalloweenScream100": true}]})",
                  R"({"name": "ScarePoint", "position": [0, 2.5, 1]})",
                  R"({"name": "SurePoint", "position": [5, 2.5, 1]})"});
}

TEST_F(DoorTest, AboutHalfTheFirstOpeningsScareAndNoSecondOneDoes) {
    constexpr int kRuns = 200;
    int scared = 0;
    for (int seed = 1; seed <= kRuns; ++seed) {
        // Fixed seeds from 1 to 200 give the same draws on every run, so the share counted below
        // does not vary between runs.
        gametest::GameHarness h(engine::HarnessOptions{.seed = static_cast<uint64_t>(seed)});
        ASSERT_TRUE(Loaded(h.LoadSceneJson(ScareScene())));
        h.Step();
        Door& door = DoorIn(h);
        Door& sure = *h.Find("Sure")->GetComponent<Door>();
        // Two full rounds per door: the first opening may scare, and the second must add nothing
        // to the counts.
        for (int opening = 0; opening < 2; ++opening) {
            door._ClickAction();  // open
            door._ClickAction();  // and shut again
            sure.OpenClose();
            sure.OpenClose();
        }
        int fromDoor = 0, fromSure = 0;
        // No step is taken between the openings and this loop, so the faces have not timed out yet
        // and their transforms can still be read.
        for (const engine::CreatedTemplate& made : h.created()) {
            if (made.path != "HalloweenScream1") continue;
            const Vec3 at = made.object->transform().position();
            EXPECT_NEAR(at.y, 1.3f, 1e-4f);  // 1.2 m below the marked point
            (at.x > 2.f ? fromSure : fromDoor)++;
        }
        ASSERT_LE(fromDoor, 1) << "seed " << seed;
        ASSERT_EQ(fromSure, 1) << "seed " << seed;
        // Ties the sound to the faces: one for each scare, whichever door it came from.
        ASSERT_EQ(h.CreatedCount("Sound/SoundDeadDown"), static_cast<size_t>(fromDoor + fromSure));
        scared += fromDoor;
    }
    // The bounds come to 70 and 130 of 200 runs. A fair coin has a standard deviation of about 7
    // here, so the margin of 30 is over four deviations wide.
    EXPECT_GT(scared, kRuns * 35 / 100);
    EXPECT_LT(scared, kRuns * 65 / 100);
}

TEST_F(DoorTest, TheScareFaceIsGoneAfterAMoment) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(ScareScene())));
    h.Step();
    // Uses the door that is certain to scare, so the test needs no particular seed.
    h.Find("Sure")->GetComponent<Door>()->OpenClose();
    h.Step();
    EXPECT_NE(h.Find("HalloweenScream1"), nullptr);
    h.StepSeconds(1.6);
    EXPECT_EQ(h.FindAny("HalloweenScream1"), nullptr);
}

// ---------------------------------------------------------------- adversaries

struct BotCase {
    const char* name;
    const char* fields;
    const char* tag;    // of the body that walks in
    bool openAfter;
    // Also stands for the opening sound: both are expected exactly when the body itself opened the
    // door.
    bool watched;       // a watcher was made
    bool lockedAfter;
};
void PrintTo(const BotCase& c, std::ostream* os) { *os << c.name; }

class BotAtDoor : public DoorTest, public ::testing::WithParamInterface<BotCase> {};

TEST_P(BotAtDoor, OpensAClosedDoorItIsAllowedThrough) {
    const BotCase& c = GetParam();
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(8), Bot(c.tag), DoorObject(c.fields)}))));
    h.Step();
    // The player stands 8 m off and nobody clicks, so what happens next comes from this body
    // entering the trigger.
    MoveBot(h, {0, 1, 0});
    EXPECT_EQ(DoorIn(h).Open, c.openAfter);
    EXPECT_EQ(DoorIn(h).Lock, c.lockedAfter);
    EXPECT_EQ(h.CreatedCount("Other/AutoCloseDoorV2"), c.watched ? 1u : 0u);
    EXPECT_EQ(h.CreatedCount("Sound/SoundDoor2"), c.watched ? 1u : 0u);
}

// A locked door lets the adversary through but keeps its lock for the player. A door that was
// already open gets no watcher, so nothing shuts it after the body.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotAtDoor,
    ::testing::Values(BotCase{"Closed", "", "Bot", true, true, false},
                      BotCase{"LockedOpensButStaysLocked", kLockedRed, "Bot", true, true, true},
                      BotCase{"AlreadyOpen", R"("Open": true)", "Bot", true, false, false},
                      BotCase{"IgnoreBot", R"("_IgnoreBot": true)", "Bot", false, false, false},
                      BotCase{"NotAnAdversary", "", "Player", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoorTest, WatcherShutsTheDoorOnceTheBotIsTwoMetresAwayThenGoes) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(8), Bot(), DoorObject("")}))));
    h.Step();
    MoveBot(h, {0, 1, 0});
    ASSERT_TRUE(DoorIn(h).Open);
    // The capsule now ends at z -1.2, outside the trigger that stops at -1, yet the door must stay
    // open: leaving the volume is not what shuts it.
    MoveBot(h, {0, 1, -1.5f});  // 1.8 m from the door's pivot
    EXPECT_TRUE(DoorIn(h).Open);
    EXPECT_NE(h.Find("AutoCloseDoorV2"), nullptr);
    // The distance is now the root of 1 + 6.25, about 2.7 m, with the body's height of 1 m counted
    // in.
    MoveBot(h, {0, 1, -2.5f});
    EXPECT_FALSE(DoorIn(h).Open);
    doortest::ExpectLocalAngles(h.Find("Door")->transform(), {0, 0, 0});
    EXPECT_EQ(h.FindAny("AutoCloseDoorV2"), nullptr);
    EXPECT_EQ(h.CreatedCount("Sound/SoundDoor2"), 2u);
}

TEST_F(DoorTest, WatcherGoesWithTheBotAndLeavesTheDoorOpen) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(8), Bot(), DoorObject("")}))));
    h.Step();
    MoveBot(h, {0, 1, 0});
    ASSERT_NE(h.Find("AutoCloseDoorV2"), nullptr);
    // The bot disappears while still in the doorway, so the watcher has no distance left to
    // measure and must end without shutting the door.
    h.world().Destroy(h.Find("Bot"));
    h.Step(2);
    EXPECT_EQ(h.FindAny("AutoCloseDoorV2"), nullptr);
    EXPECT_TRUE(DoorIn(h).Open);
}

}  // namespace
}  // namespace game
