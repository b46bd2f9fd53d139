// Hatches, the padlocked hatch, the grate, the side door and chapter 1's exit barrier.
#include "engine/core/Primitives.h"
#include "game/text/VariblesGlobalText.h"
#include "DoorScene.h"
#include "game/world/DoorSide.h"
#include "game/world/Hatches.h"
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

// A fragment without outer braces, to be spliced into an object next to its name and components.
const char* kTrigger = R"("colliders": [{"shape": "box", "trigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}])";

// ---------------------------------------------------------------- DoorV2

TEST_F(DoorTest, HatchFlipsOnEveryAdversaryEntryWhateverItsPose) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
        {Player(8), Bot(), std::string(R"({"name": "Hatch", )") + kTrigger +
                               R"(, "components": [{"type": "DoorV2", "Angle": 70}]})"}))));
    h.Step();
    auto& hatch = *h.Find("Hatch")->GetComponent<DoorV2>();
    // Each entry toggles the hatch, so the second one shuts it. Moving the bot back to z -10 takes
    // it out of the trigger; without that the next move would not count as a new entry.
    for (bool open : {true, false, true}) {
        MoveBot(h, {0, 1, 0});
        EXPECT_EQ(hatch.Open, open);
        MoveBot(h, {0, 1, -10});
    }
    // The third entry leaves it open. The hatch turns about its x axis, where an ordinary door
    // turns about y.
    doortest::ExpectLocalAngles(hatch.transform(), {70, 0, 0});
    // The same sound is made for opening and for closing, hence three for three entries.
    EXPECT_EQ(h.CreatedCount("Sound/doorOpen"), 3u);
}

TEST_F(DoorTest, HatchOpensForABotFallingOntoIt) {
    // A floor hatch hinged at one edge: once it swings, the bot falls through.
    gametest::GameHarness h;
    // The collider is solid here, so the hatch must react to a contact and not to a trigger entry.
    // Its centre is offset by 1 m from the hinge at z -1, which puts the slab under the bot. The
    // sphere's underside starts at 0.3 and the slab's top is at 0.05, so the bot drops 0.25 m
    // before they touch.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
        {Player(8),
         R"({"name": "Hatch", "position": [0, 0, -1], "colliders": [{"shape": "box", "center": [0, 0, 1], "size": [2, 0.1, 2]}],
             "components": [{"type": "DoorV2", "Angle": 90}]})",
         R"({"name": "Falling", "tag": "Bot", "position": [0, 0.6, 0], "colliders": [{"shape": "sphere", "radius": 0.3}],
             "components": [{"type": "Rigidbody"}]})"}))));
    h.StepSeconds(1.0);
    EXPECT_TRUE(h.Find("Hatch")->GetComponent<DoorV2>()->Open);
    // Exactly one sound in the whole second: the contact flips the hatch once and does not shut it
    // again.
    EXPECT_EQ(h.CreatedCount("Sound/doorOpen"), 1u);
}

TEST_F(DoorTest, HatchTurnedPastUprightClosesBackToItsOwnPose) {
    gametest::GameHarness h;
    // A pitch of 120 lies past the vertical, where angles read back from a rotation may differ
    // from those that were set. Closing therefore has to land on the authored pose, with its yaw
    // of 30 intact. The second hatch is locked and names no key.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
        {Player(2), R"({"name": "Hatch", "rotation": [0, 30, 0], "components": [{"type": "DoorV2", "Angle": 120}]})",
         R"({"name": "Barred", "components": [{"type": "DoorV2", "Lock": true}]})"}))));
    h.Step();
    auto& hatch = *h.Find("Hatch")->GetComponent<DoorV2>();
    Click(h, hatch);
    doortest::ExpectLocalAngles(hatch.transform(), {120, 30, 0});
    // The pitch returns from 120 to 0 and the yaw is unchanged.
    Click(h, hatch);
    doortest::ExpectLocalAngles(hatch.transform(), {0, 30, 0});

    auto& barred = *h.Find("Barred")->GetComponent<DoorV2>();
    VariblesGlobal::SelectObject = "KeyRed";  // no key opens a locked hatch
    Click(h, barred);
    EXPECT_FALSE(barred.Open);
}

// ---------------------------------------------------------------- DoorLuk

struct PadlockCase {
    const char* name;
    const char* held;
    float distance;
    // Decides five checks at once: the flag, the cleared lock, the missing padlock object, the
    // opening sound and the pose.
    bool opens;
    // Count of Sound/doorClose, made when the held item is not the key.
    size_t rattles;
};
void PrintTo(const PadlockCase& c, std::ostream* os) { *os << c.name; }

class Padlock : public DoorTest, public ::testing::WithParamInterface<PadlockCase> {};

TEST_P(Padlock, OnlyTheKeyInReachTakesItOffAndOpensTheHatch) {
    const PadlockCase& c = GetParam();
    gametest::GameHarness h;
    // The padlock is a separate object which the hatch knows by the name in _Zamok. The hatch
    // starts with a roll of 5, so a swing that overwrote the roll instead of adding to it would
    // show.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
        {Player(c.distance), R"({"name": "Zamok", "position": [0, 0.5, 0]})",
         R"({"name": "Luk", "rotation": [0, 30, 5], "components": [{"type": "DoorLuk", "Angle": 80,
             "Lock": true, "LockNameKey": "KeyGreen", "_Zamok": "Zamok"}]})"}))));
    h.Step();
    auto& luk = *h.Find("Luk")->GetComponent<DoorLuk>();
    VariblesGlobal::SelectObject = c.held;
    Click(h, luk);
    EXPECT_EQ(luk.Open, c.opens);
    EXPECT_EQ(luk.Lock, !c.opens);
    // Compares two truths, so the padlock must be gone when the hatch opens and still be there
    // when it does not.
    EXPECT_EQ(h.FindAny("Zamok") == nullptr, c.opens);
    EXPECT_EQ(h.CreatedCount("Sound/doorClose"), c.rattles);
    EXPECT_EQ(h.CreatedCount("Sound/SoundDoor2"), c.opens ? 1u : 0u);
    // This hatch swings about z: 5 plus 80 gives 85, with the yaw of 30 kept.
    doortest::ExpectLocalAngles(luk.transform(), {0, 30, c.opens ? 85.f : 5.f});
}

// Reach matters only for the right key. The wrong item rattles even from 30 m, while the key at
// 4.5 m does nothing and makes no sound.
INSTANTIATE_TEST_SUITE_P(Cases, Padlock,
                         ::testing::Values(PadlockCase{"Key", "KeyGreen", 3.f, true, 0},
                                           PadlockCase{"WrongItemRattlesFromAfar", "Axe", 30.f, false, 1},
                                           PadlockCase{"KeyFromAfar", "KeyGreen", 4.5f, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- DoorReshetka

struct GrateCase {
    const char* name;
    const char* held;
    float distance;
    bool forced;
    // Expected for anything but the crowbar, and only within reach.
    bool hinted;  // Text20 shown
};
void PrintTo(const GrateCase& c, std::ostream* os) { *os << c.name; }

class Grate : public DoorTest, public ::testing::WithParamInterface<GrateCase> {};

TEST_P(Grate, OnlyTheCrowbarForcesItAndItIsGoneTwoSecondsLater) {
    const GrateCase& c = GetParam();
    // Both texts are static and outlive a scene. The box is emptied so that a message from an
    // earlier case cannot be taken for this one's.
    VariblesGlobalText::Text20 = "You need a crowbar.";
    VariblesGlobal::infoboxText.clear();
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
        {Player(c.distance), R"({"name": "Reshetka", "position": [0, 1, 0], "colliders": [{"shape": "box", "size": [1, 1, 0.1]}],
                                 "components": [{"type": "DoorReshetka", "Angle": 60}]})"}))));
    h.Step();
    engine::GameObject& grate = *h.Find("Reshetka");
    VariblesGlobal::SelectObject = c.held;
    Click(h, *grate.GetComponent<DoorReshetka>());
    EXPECT_EQ(grate.GetComponent<DoorReshetka>()->Open, c.forced);
    EXPECT_EQ(VariblesGlobal::infoboxText, c.hinted ? "You need a crowbar." : "");
    EXPECT_EQ(h.CreatedCount("Sound/OpenMetal"), c.forced ? 1u : 0u);
    // The forced grate drops by 0.62 m, from 1 to 0.38, as it tips over.
    EXPECT_NEAR(grate.transform().position().y, c.forced ? 0.38f : 1.f, 1e-4f);
    // The way is free at once: the collider goes off with the click, though the object stays for
    // two more seconds.
    EXPECT_EQ(grate.GetComponent<engine::BoxCollider>()->enabled(), !c.forced);
    doortest::ExpectLocalAngles(grate.transform(), {c.forced ? 60.f : 0.f, 0, 0});
    // The waits stop at 1.8 s and 2.1 s, on either side of the two-second removal, with room for
    // the steps that the click takes itself.
    h.StepSeconds(1.8);
    EXPECT_NE(h.Find("Reshetka"), nullptr);
    h.StepSeconds(0.3);
    EXPECT_EQ(h.FindAny("Reshetka") == nullptr, c.forced);
}

INSTANTIATE_TEST_SUITE_P(Cases, Grate,
                         ::testing::Values(GrateCase{"Crowbar", "Crowbar", 3.f, true, false},
                                           GrateCase{"EmptyHandIsToldWhatItNeeds", "", 3.f, false, true},
                                           GrateCase{"OtherToolIsToldToo", "Axe", 3.f, false, true},
                                           GrateCase{"OutOfReachSaysNothing", "", 4.5f, false, false},
                                           GrateCase{"CrowbarOutOfReach", "Crowbar", 4.5f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- DoorSide, Game1Exit2

TEST_F(DoorTest, SideDoorVanishesForASecondWhenABotTouchesIt) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(8), Bot(), std::string(R"({"name": "Side", "mesh": {"shape": "box"}, )") +
                                                             kTrigger + R"(, "components": [{"type": "DoorSide"}]})"}))));
    h.Step();
    // The reference can be held through the whole test because the door is hidden by its renderer
    // and not destroyed.
    const auto& mesh = *h.Find("Side")->GetComponent<engine::MeshRenderer>();
    MoveBot(h, {0, 1, 0});
    EXPECT_FALSE(mesh.enabled());
    EXPECT_EQ(h.CreatedCount("CloseDoorSide"), 1u);
    EXPECT_EQ(h.CreatedCount("Sound/SoundDoor2"), 1u);
    // Together with the steps inside MoveBot this stays under one second; the next wait of 0.2 s
    // goes past it.
    h.StepSeconds(0.85);
    EXPECT_FALSE(mesh.enabled());
    h.StepSeconds(0.2);
    // The bot is still standing in the trigger. The door comes back all the same, since staying
    // inside is not a new entry.
    EXPECT_TRUE(mesh.enabled());
    EXPECT_EQ(h.FindAny("CloseDoorSide"), nullptr);
    // One sound when it vanishes and another when it returns.
    EXPECT_EQ(h.CreatedCount("Sound/SoundDoor2"), 2u);
}

struct BarrierCase {
    const char* name;
    int cameraSawPlayer;  // VariblesGlobal::Camera05activate
    const char* tag;
    bool removed;
};
void PrintTo(const BarrierCase& c, std::ostream* os) { *os << c.name; }

class ExitBarrier : public DoorTest, public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(ExitBarrier, GoesForAnAdversaryOnlyOnceTheCamerasSawThePlayer) {
    const BarrierCase& c = GetParam();
    // Set before the scene loads and in every case, because the value is static and would
    // otherwise carry over from the case before.
    VariblesGlobal::Camera05activate = c.cameraSawPlayer;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene({Player(8), Bot(c.tag), std::string(R"({"name": "Game1Exit2", )") + kTrigger +
                                                                 R"(, "components": [{"type": "Game1Exit2"}]})"}))));
    h.Step();
    MoveBot(h, {0, 1, 0});
    EXPECT_EQ(h.FindAny("Game1Exit2") == nullptr, c.removed);
}

// Each refusal lacks one condition: NotSeen has the right body but no sighting, the last has the
// sighting but the wrong tag.
INSTANTIATE_TEST_SUITE_P(Cases, ExitBarrier,
                         ::testing::Values(BarrierCase{"Seen", 1, "Bot", true},
                                           BarrierCase{"NotSeen", 0, "Bot", false},
                                           BarrierCase{"SeenButNotAnAdversary", 1, "Player", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
