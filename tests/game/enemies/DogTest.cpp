// The grandfather's dog: held at its first point until an adversary lets it
// loose, drawn to meat within 7 m, put to sleep for good by drugged meat,
// biting (the chapter starts over while the dark door is locked), and where it
// runs to next.
#include "../../support/MirroredContent.h"
#include "DogStage.h"

#include "engine/core/Camera.h"
#include "engine/ui/Text.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/text/VariblesGlobalText.h"

#include <gtest/gtest.h>

#include <set>

namespace game::testing {
namespace {

using VG = VariblesGlobal;

// ---------------------------------------------------------------- release

struct ReleaseCase {
    const char* name;
    const char* tag;  // of the body that walks through the release volume
    bool released;
};

class DogRelease : public ::testing::TestWithParam<ReleaseCase> {};

// Checks the held dog first, then moves a body into the release volume and looks at the flag, the
// volume and the dog's state. The player case goes through the same steps and must change nothing.
TEST_P(DogRelease, OnlyAnAdversaryLetsItLoose) {
    const ReleaseCase& c = GetParam();
    DogStageOptions o;
    // The volume reaches 1.5 m to each side of x = 0 and the walker starts at x = 8, so they do
    // not touch until the test moves it. The walker is kinematic and without gravity, so it stays
    // exactly where it is put.
    o.extra = R"({"name":"ReleaseVolume","position":[0,1,-15],
                              "colliders":[{"shape":"box","size":[3,2,3],"trigger":true}],
                              "components":[{"type":"game2PaTrigger"}]},
                            {"name":"Walker","tag":")" + std::string(c.tag) + R"(","position":[8,1,-15],
                              "colliders":[{"shape":"capsule","radius":0.3,"height":1.6}],
                              "components":[{"type":"Rigidbody","isKinematic":true,"useGravity":false}]},)";
    DogStage s(o);
    s.Load();
    // The stage's constructor sets GameMode to 1, so this has to come after it.
    VG::GameMode = 0;  // it sees nobody: only its point counts
    // Sent elsewhere, the held dog still comes back to its first point.
    s.dogObject().transform().SetPosition(kDogPos[1]);
    s.h->StepSeconds(6.0);
    EXPECT_EQ(DogGrandpa::PositionGo, kDogPos[0]);
    EXPECT_LE(s.DogTo(kDogPos[0]), DogGrandpa::kArrive);
    EXPECT_EQ(VG::game2_PosGrandPA, 0);

    // Places the walker in the centre of the volume; the frames that follow give physics time to
    // report the contact.
    s.h->Find("Walker")->transform().SetPosition({0.f, 1.f, -15.f});
    s.h->Step(3);
    EXPECT_EQ(VG::game2_PosGrandPA, c.released ? 1 : 0);
    engine::GameObject* volume = s.h->FindAny("ReleaseVolume");
    ASSERT_NE(volume, nullptr);
    // The volume is switched off at once but removed only about a second later, so FindAny must
    // still return it at this point.
    EXPECT_EQ(volume->activeSelf(), !c.released);
    s.h->StepSeconds(1.1);
    EXPECT_EQ(s.h->FindAny("ReleaseVolume") == nullptr, c.released) << "gone a second after the release";
    // Let loose, it waits 5 s at its point; held, it never waits.
    if (c.released) {
        EXPECT_EQ(s.dog().State, DogGrandpa::kWait);
        // TimerSearch counts down from 5. Just over 1.1 s has passed since the release, so a
        // little under 3.9 should remain, and the bound of 3 leaves some slack.
        EXPECT_GT(s.dog().TimerSearch, 3.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, DogRelease,
                         ::testing::Values(ReleaseCase{"Adversary", "Bot", true}, ReleaseCase{"Player", "Player", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- meat

struct MeatCase {
    const char* name;
    float meatAt;    // metres in front of the dog
    float playerAt;  // metres behind it
    int tablet;      // MeatTablet
    int state;       // the dog's state a frame later; -1: no meal
    float meal;      // TimerEat then
    bool says;       // the popup about the meal
};

class DogMeat : public ::testing::TestWithParam<MeatCase> {};

// Lets the dog settle for two frames with the meat at its distant home, then drops the meat in
// front of it and checks a single frame later. Any change of state therefore comes from the meat's
// distance.
TEST_P(DogMeat, MeatWithinSevenMetresStartsAMeal) {
    const MeatCase& c = GetParam();
    DogStageOptions o;
    o.player = PlayerAt(c.playerAt, 180.f);
    DogStage s(o);
    // Set before loading, so the value is already in place when the dog runs its first frame.
    VG::MeatTablet = c.tablet;
    s.Load();
    VG::GameMode = 0;  // it sees nobody: only the meat counts
    s.h->Step(2);
    s.meat().transform().SetPosition({0.f, 0.1f, c.meatAt});
    s.h->Step();
    // Without a meal the dog may be in any other state, so only the two eating states are ruled
    // out.
    if (c.state < 0)
        EXPECT_TRUE(s.dog().State != DogGrandpa::kEating && s.dog().State != DogGrandpa::kEatingDrugged);
    else
        EXPECT_EQ(s.dog().State, c.state);
    // The tolerance allows for frame time that may already have been taken off the timer.
    EXPECT_NEAR(s.dog().TimerEat, c.meal, 0.05f);
    EXPECT_EQ(s.h->CreatedCount("UI/infobox"), c.says ? 1u : 0u);
    if (c.says) {
        EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text51);
        EXPECT_NE(s.h->Find("Canvas/infobox"), nullptr);
    }
}

// The first and last cases bracket the meal's range with 6.9 m and 8 m. The first two bracket the
// popup's range: a player 9 m away is told about the meal and one 10.5 m away is not, though the
// dog eats either way. A tablet shortens the timer from 60 to 10.
INSTANTIATE_TEST_SUITE_P(
    Distances, DogMeat,
    ::testing::Values(MeatCase{"WithinSeven", 6.9f, 9.f, 0, DogGrandpa::kEating, 60.f, true},
                      MeatCase{"PlayerFarOff", 6.9f, 10.5f, 0, DogGrandpa::kEating, 60.f, false},
                      MeatCase{"Drugged", 6.9f, 9.f, 1, DogGrandpa::kEatingDrugged, 10.f, true},
                      MeatCase{"AtEight", 8.f, 9.f, 0, -1, 0.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DogMeal, TakingTheMeatAwayEndsItAndTheDogRunsOn) {
    DogStage s;
    s.Load();
    VG::GameMode = 0;
    s.h->Step(2);
    s.meat().transform().SetPosition({0.f, 0.1f, 4.f});
    s.h->StepSeconds(2.0);
    ASSERT_EQ(s.dog().State, DogGrandpa::kEating);
    EXPECT_LE(s.DogTo(s.meat().transform().position()), 2.5f) << "it walked up to the meat";
    EXPECT_EQ(s.dog().AnimT2, "isEat");

    // The dog was within 2.5 m of meat lying at z = 4, so it stands at z = 6.5 at the furthest.
    // Meat at z = 15 is then at least 8.5 m away, outside the 7 m that would start another meal.
    s.meat().transform().SetPosition({0.f, 0.1f, 15.f});  // picked up and carried off
    s.h->Step(2);
    EXPECT_EQ(s.dog().State, DogGrandpa::kWalk);
    EXPECT_EQ(s.dogObject().GetComponent<engine::NavMeshAgent>()->speed, DogGrandpa::kRunSpeed);
    EXPECT_EQ(s.meat().transform().position(), kMeatHome) << "the meat goes back where it lies";
}

TEST(DogMeal, DruggedMeatPutsItToSleepForGoodEvenAfterABite) {
    DogStage s;
    VG::MeatTablet = 1;
    s.Load();
    VG::GameMode = 0;
    s.h->Step(2);
    s.meat().transform().SetPosition({0.f, 0.1f, 3.f});
    // The drugged meal lasts 10 s, so the checks at 9.5 s and 10.5 s bracket the moment the dog
    // falls asleep.
    s.h->StepSeconds(9.5);
    EXPECT_EQ(VG::DogSleep, 0);
    s.h->StepSeconds(1.0);
    EXPECT_EQ(VG::DogSleep, 1);
    EXPECT_EQ(s.dog().State, DogGrandpa::kEatingDrugged);
    EXPECT_EQ(s.dog().AnimT2, "isDie");
    EXPECT_EQ(s.meat().transform().position(), kMeatHome);
    const engine::Vec3 bed = s.dogObject().transform().position();

    // Longer than the 60 s of an ordinary meal, so a sleep that merely ran on that timer would
    // have ended by now.
    s.h->StepSeconds(70.0);
    EXPECT_EQ(s.dog().State, DogGrandpa::kEatingDrugged);
    EXPECT_LT(s.DogTo(bed), 0.01f);

    // A player who walks right up to it is still bitten; then it sleeps on where it lay.
    VG::GameMode = 1;
    // PlayerAt gives an offset from the origin, and the dog has walked away from there to the
    // meat, so the place where it lies has to be added.
    s.player().transform().SetPosition(bed + PlayerAt(1.5f, 0.f));
    s.h->Step();
    EXPECT_EQ(s.dog().State, DogGrandpa::kBite);
    s.h->StepSeconds(5.6);
    EXPECT_EQ(VG::Death, 1);
    EXPECT_EQ(s.dog().State, DogGrandpa::kEatingDrugged);
    EXPECT_LT(s.DogTo(bed), 0.05f);
    EXPECT_EQ(s.dog().AnimT2, "isDie");
}

// ---------------------------------------------------------------- the bite

struct BiteCase {
    const char* name;
    bool doorLocked;
    bool restarts;
};

class DogBite : public ::testing::TestWithParam<BiteCase> {};

// Follows one bite along its timeline: the grab on the first frame, the throw at about 1.5 s and
// the end at 5.5 s. The two cases share everything up to the end and differ only in what happens
// then.
TEST_P(DogBite, StartsTheChapterOverWhileTheDarkDoorIsLocked) {
    const BiteCase& c = GetParam();
    // Declared before the stage so that it is destroyed after it: the harness reads its content
    // from this directory. The tiny scene put here replaces the real chapter, so a restart loads
    // quickly and is easy to recognise.
    testsupport::MirroredContent content;
    content.Put("scenes/game2.json", R"({"objects":[{"name":"ChapterTwoStandIn"}]})");
    DogStageOptions o;
    o.player = PlayerAt(1.5f, 0.f);
    o.restartScene = "game2";
    DogStage s(o, {.contentRoot = content.path()});
    s.Load();
    // The stage always builds the door locked, so the open case has to change it on the loaded
    // component.
    s.darkDoor().Lock = c.doorLocked;
    VG::SelectObject = "meat";
    engine::GameObject* camera = s.h->FindAny("CameraDogPA");
    ASSERT_NE(camera, nullptr);

    s.h->Step();
    EXPECT_EQ(s.dog().State, DogGrandpa::kBite);
    EXPECT_EQ(VG::PlayerHide, 1);
    EXPECT_FALSE(VG::_PlayerDeath) << "the dog never holds it";
    EXPECT_EQ(s.h->CreatedCount("sound/soundDogAttack"), 1u);
    EXPECT_EQ(engine::Camera::Current(s.h->world()), camera->GetComponent<engine::Camera>());
    // Just short of the throw: the player must still hold the item here and have lost it 0.1 s
    // later.
    s.h->StepSeconds(1.45);
    EXPECT_EQ(VG::SelectObject, "meat");
    s.h->StepSeconds(0.1);  // the throw
    EXPECT_EQ(s.dog().State, DogGrandpa::kAfterThrow);
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_EQ(VG::ActionDropDown, 1);
    EXPECT_EQ(s.h->CreatedCount("sound/deadman"), 1u);

    s.h->StepSeconds(4.05);  // the end of the bite, 5.5 s after it began
    EXPECT_EQ(VG::Death, 1);
    EXPECT_EQ(VG::PlayerHide, 0);
    EXPECT_EQ(VG::tCanvasBlood, 0);
    // Starting over, the loading panel goes up and the chapter loads at the end of that frame.
    EXPECT_EQ(s.h->CreatedCount("UI/PanelLoad"), c.restarts ? 1u : 0u);
    // The replacement chapter contains no player, dog or spawn point, so the remaining checks make
    // sense only when the original scene stays loaded.
    if (c.restarts) {
        EXPECT_EQ(s.h->world().activeSceneName(), "game2");
        return;
    }
    EXPECT_EQ(s.h->world().activeSceneName(), "inline");
    EXPECT_EQ(s.player().transform().position(), s.h->Find("SpawnPoint")->transform().position());
    EXPECT_LT(s.DogTo(s.dog().HumanMaPos), 1e-3f);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(s.h->Find("IcoSkullText")->GetComponent<engine::Text>()->text, "1");
}

INSTANTIATE_TEST_SUITE_P(DarkDoor, DogBite,
                         ::testing::Values(BiteCase{"Locked", true, true}, BiteCase{"Open", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bites three times in one scene. The door is locked, but the stage's restart scene is left empty,
// so the chapter is not reloaded and the counts can add up. An ad is requested on the first and
// third bites, and ADcounter alternates 1, 0, 1.
TEST(DogBites, AskForAnInterstitialEverySecondBite) {
    DogStageOptions o;
    o.player = PlayerAt(1.5f, 0.f);
    DogStage s(o);
    s.Load();
    s.h->Step();
    // Null also when the ad facade in use is not the counting one, so this guards the dereferences
    // in the loop.
    ASSERT_NE(s.ads(), nullptr);
    const int expected[] = {1, 1, 2};
    for (int bite = 0; bite < 3; ++bite) {
        if (bite > 0) {
            // The previous bite ended with the player at the respawn point 25 m away, so it has to
            // be brought back within reach.
            s.player().transform().SetPosition(PlayerAt(1.5f, 0.f));
            s.h->Step();
        }
        ASSERT_EQ(s.dog().State, DogGrandpa::kBite) << "bite " << bite;
        s.h->StepSeconds(5.6);
        EXPECT_EQ(s.ads()->inters, expected[bite]) << "after bite " << bite;
        EXPECT_EQ(VG::ADcounter, bite % 2 == 0 ? 1 : 0);
    }
}

// ---------------------------------------------------------------- where it runs

struct PointCase {
    const char* name;
    bool released;
    bool guardsDarkDoor;
    bool doorLocked;
    const char* held;
    std::set<int> points;  // the DogPos it may choose
};

class DogPoints : public ::testing::TestWithParam<PointCase> {};

// Calls ChoosePoint directly without stepping any frames, so nothing else can change the
// destination between draws. The set of results must match exactly: a forbidden point fails the
// test, and so does an allowed one that is never chosen.
TEST_P(DogPoints, ChoosesByReleaseDoorAndWhatThePlayerHolds) {
    const PointCase& c = GetParam();
    DogStageOptions o;
    o.guardsDarkDoor = c.guardsDarkDoor;
    DogStage s(o);
    s.Load();
    s.h->Step();
    s.darkDoor().Lock = c.doorLocked;
    VG::game2_PosGrandPA = c.released ? 1 : 0;
    VG::SelectObject = c.held;
    std::set<int> chosen;
    // Enough draws to make a missed point very unlikely. If four points were equally likely, the
    // chance of missing at least one of them in 60 draws would be about 4 x 0.75^60, roughly one
    // in ten million.
    for (int draw = 0; draw < 60; ++draw) {
        s.dog().ChoosePoint();
        // Stays -1 if the destination is none of the four points, which puts -1 into the set and
        // fails the comparison.
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (DogGrandpa::PositionGo == kDogPos[i]) found = i;
        chosen.insert(found);
    }
    EXPECT_EQ(chosen, c.points);
}

// An unreleased dog keeps to point 0 even with the door open. Once it is released, the held item
// outranks the lock: the paddle sends it to point 2, which a locked door alone would rule out. In
// RoamingChapter, where the door is not guarded, neither the lock nor the paddle narrows the
// choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, DogPoints,
    ::testing::Values(PointCase{"Held", false, true, false, "", {0}},
                      PointCase{"DoorLocked", true, true, true, "", {0, 1}},
                      PointCase{"DoorOpen", true, true, false, "", {0, 1, 2, 3}},
                      PointCase{"Paddle", true, true, true, "canoePaddle", {2}},
                      PointCase{"Board", true, true, false, "Wood", {3}},
                      PointCase{"RoamingChapter", true, false, true, "canoePaddle", {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
