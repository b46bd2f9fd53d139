// The toilet chapter's own behaviours on small fixtures: the opening in slow
// motion and its "continue" form, the valves and the rising river, the steam
// and the way out.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/audio/AudioListener.h"
#include "game/chapters/Toilet/LoadGameToilet.h"
#include "game/chapters/Toilet/SteamAndExit.h"
#include "game/chapters/promo/BotWinEnding.h"
#include "game/chapters/Toilet/Valves.h"
#include "game/core/Constants.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/death/Blood.h"
#include "tests/game/GameHarness.h"
#include "tests/game/bots/BotStage.h"
#include "tests/game/world/DoorScene.h"
#include "tests/support/Loaded.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using VG = VariblesGlobal;

// ---------------------------------------------------------------- the opening

class ToiletIntroTest : public ::testing::TestWithParam<bool> {
protected:
    // The two globals are set before the scene loads, so the Boot component already finds them
    // when it starts. PromoCamera begins kinematic, which lets a later check see it being
    // released.
    void SetUp() override {
        VG::GameContinue = GetParam();
        VG::GameMode = 3;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "Boot", "components": [{"type": "LoadGameToilet", "_PromoStart": "PromoStart",
                                             "_PromoStartCamera": "PromoStart/PromoCamera"}]},
            {"name": "Canvas"},
            {"name": "PromoStart", "children": [
                {"name": "PromoCamera", "position": [0, 2, 0], "colliders": [{"shape": "sphere", "radius": 0.15}],
                 "components": [{"type": "Rigidbody", "isKinematic": true}]}]}
        ]})")));
    }
    float Scale() { return h.world().time().timeScale; }
    // Find passes over inactive objects, so a null result means hidden or gone. FindAny also
    // reaches inactive ones, which is why it is used wherever a hidden object has to be inspected.
    bool Shown(const char* name) { return h.Find(name) != nullptr; }
    gametest::GameHarness h;
};

// Nothing is stepped before the first two checks, so the mode name and the loading screen must be
// in place from the load itself. The 0.9 s step then stops just short of the one-second mark,
// where the set, the HUD and the normal time scale must still be untouched in both variants.
TEST_P(ToiletIntroTest, TheRegistriesTheModeNameAndTheLoadingScreenComeFirst) {
    EXPECT_EQ(VG::_GameMode, "easy");
    EXPECT_TRUE(h.FindAny("CanvasLoading") != nullptr);
    h.StepSeconds(0.9);
    EXPECT_TRUE(Shown("PromoStart"));
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_FLOAT_EQ(Scale(), 1.f);
}

// Step zero falls at about 1 s and step one 6 / 0.3 = 20 s later, so at about 21 s. The checks
// bracket that moment: 1.05 + 19.7 = 20.75 s is still slow motion, and 0.5 s more, 21.25 s, is
// past it.
TEST_P(ToiletIntroTest, StepZeroASecondInAndStepOneAfterTheWaitOrAtOnce) {
    const bool entered_by_continue = GetParam();
    h.StepSeconds(1.05);
    // Each of the two steps creates one fade. Continuing runs both at once and so has two already,
    // while the normal opening gets its second only when slow motion ends.
    EXPECT_EQ(h.CreatedCount(LoadGameToilet::kFade), entered_by_continue ? 2u : 1u);
    // Passes whether the loading screen was destroyed or merely switched off; the first half of
    // the condition keeps a null from being dereferenced.
    EXPECT_FALSE(h.FindAny("CanvasLoading") && h.FindAny("CanvasLoading")->activeSelf());
    if (entered_by_continue) {
        // Both halves in the same frame: no slow motion, the HUD back, the set gone.
        EXPECT_FLOAT_EQ(Scale(), 1.f);
        EXPECT_TRUE(Shown("Canvas"));
        EXPECT_FALSE(Shown("PromoStart"));
        return;
    }
    EXPECT_FLOAT_EQ(Scale(), LoadGameToilet::kSlowMotion);
    EXPECT_FALSE(Shown("Canvas"));
    EXPECT_FALSE(h.FindAny("PromoCamera")->GetComponent<engine::Rigidbody>()->isKinematic);
    // Six seconds of game time at 0.3 are twenty real ones.
    h.StepSeconds(19.7);
    EXPECT_FLOAT_EQ(Scale(), LoadGameToilet::kSlowMotion);
    EXPECT_TRUE(Shown("PromoStart"));
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_FALSE(Shown("PromoStart"));
    EXPECT_EQ(h.CreatedCount(LoadGameToilet::kFade), 2u);
}

INSTANTIATE_TEST_SUITE_P(NormalOrContinue, ToiletIntroTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Continue" : "Normal"; });

// ---------------------------------------------------------------- valves and the river

class ToiletValvesTest : public ::testing::Test {
protected:
    // The scene starts out opposite to what the chapter wants: the waters and the flood visible,
    // the river at an arbitrary place, the barrier inactive. The closing step lets the components
    // put that right, so the tests can tell their start-up work from the fixture's own values. The
    // player stands 1 m from either valve.
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "FPSController", "tag": "Player", "position": [0, 1, 0],
             "colliders": [{"shape": "capsule", "radius": 0.3, "height": 1.6}],
             "components": [{"type": "Rigidbody", "isKinematic": true}]},
            {"name": "ValveA", "position": [1, 1, 0], "components": [{"type": "ToiletRotateVentil", "_Water": "WaterA"}]},
            {"name": "ValveB", "position": [-1, 1, 0], "components": [{"type": "ToiletRotateVentil", "_Water": "WaterB"}]},
            {"name": "WaterA"}, {"name": "WaterB"},
            {"name": "TriggerWater", "position": [0, 1, 10], "colliders": [{"shape": "box", "size": [4, 2, 2], "trigger": true}],
             "components": [{"type": "ToiletTriggerWater", "_Waters": "Flood", "_Reka": "River", "_BlockWalk": "Barrier"}]},
            {"name": "Flood"}, {"name": "River", "position": [5, 5, 5]}, {"name": "Barrier", "active": false}
        ]})")));
        h.Step();
    }
    ToiletRotateVentil& Valve(const char* name) { return *h.Find(name)->GetComponent<ToiletRotateVentil>(); }
    // The position is set directly, and the three frames after it give the trigger volumes time to
    // notice the player entering or leaving.
    void PlayerTo(const engine::Vec3& at) {
        h.Find("FPSController")->transform().SetPosition(at);
        h.Step(3);
    }
    // Going back to the origin first makes every call a fresh entry. A player already standing in
    // the volume from an earlier call would otherwise not enter it again.
    void WalkIntoTheWater() {
        PlayerTo({0, 1, 0});
        PlayerTo({0, 1, 10});
    }
    engine::Vec3 River() { return h.FindAny("River")->transform().position(); }
    bool Shown(const char* name) { return h.Find(name) != nullptr; }
    gametest::GameHarness h;
};

TEST_F(ToiletValvesTest, AValveSpinsTwoAndAQuarterTurnsThenLetsItsWaterOut) {
    EXPECT_FALSE(Shown("WaterA"));
    const engine::Quat before = h.Find("ValveA")->transform().rotation();
    doortest::Click(h, Valve("ValveA"));
    EXPECT_EQ(Valve("ValveA")._State, 1);
    h.StepSeconds(1.0);
    EXPECT_FALSE(Shown("WaterA"));
    h.StepSeconds(1.0);
    EXPECT_TRUE(Shown("WaterA"));
    EXPECT_FALSE(Shown("WaterB"));
    // 810 degrees about its own up axis: a quarter turn away from where it began.
    const engine::Vec3 forward = h.Find("ValveA")->transform().rotation() * engine::axis::Forward;
    // 810 = 2 x 360 + 90, so the valve's forward should end up along its old right. A dot product
    // of at least 0.95 allows about 18 degrees of error.
    EXPECT_NEAR(glm::dot(forward, before * engine::axis::Right), 1.f, 0.05f);

    // Turned once, a valve stays as it is.
    const engine::Quat after = h.Find("ValveA")->transform().rotation();
    // The 2.5 s wait outlasts a whole spin, which is over within 2 s. A second spin would end a
    // further quarter turn on and put the two forward vectors about 1.41 apart instead of 0.
    doortest::Click(h, Valve("ValveA"));
    h.StepSeconds(2.5);
    EXPECT_NEAR(glm::length(h.Find("ValveA")->transform().rotation() * engine::axis::Forward - after * engine::axis::Forward), 0.f, 1e-4f);
}

TEST_F(ToiletValvesTest, AValveOutOfReachIsNotTurned) {
    PlayerTo({5, 1, 0});  // 4 m from ValveA
    doortest::Click(h, Valve("ValveA"));
    // Calling the action directly as well shows that the valve itself refuses at this distance,
    // whatever the click helper does on the way.
    Valve("ValveA")._ClickAction();
    h.StepSeconds(2.5);
    EXPECT_EQ(Valve("ValveA")._State, 0);
    EXPECT_FALSE(Shown("WaterA"));
}

TEST_F(ToiletValvesTest, TheRiverRisesOnlyOnceEveryValveIsOpenAndOnlyOnce) {
    // At the start: the river low, the barrier up, the flood hidden.
    EXPECT_EQ(River(), ToiletTriggerWater::kRiverLow);
    EXPECT_TRUE(Shown("Barrier"));
    EXPECT_FALSE(Shown("Flood"));

    doortest::Click(h, Valve("ValveA"));
    WalkIntoTheWater();
    EXPECT_EQ(River(), ToiletTriggerWater::kRiverLow);  // one valve still shut
    EXPECT_TRUE(Shown("Barrier"));

    // The walk left the player 10 m away in the water, out of reach of ValveB, so they have to
    // come back before clicking it.
    PlayerTo({0, 1, 0});
    doortest::Click(h, Valve("ValveB"));
    WalkIntoTheWater();
    EXPECT_EQ(River(), ToiletTriggerWater::kRiverHigh);
    EXPECT_FALSE(Shown("Barrier"));
    EXPECT_FALSE(Shown("Flood"));
    // The river and the barrier change on entry, but the flood follows about half a second later,
    // so it is checked once before and once after this wait.
    h.StepSeconds(0.55);
    EXPECT_TRUE(Shown("Flood"));

    // Walking in again later moves nothing.
    h.FindAny("River")->transform().SetPosition({1, 2, 3});
    // The river was just put at a position the trigger would not choose, so any further write to
    // it, low or high, would show.
    WalkIntoTheWater();
    EXPECT_EQ(River(), engine::Vec3(1, 2, 3));
}

// The log capture begins only after the rename, so it holds just the error from the second check.
// The size is asserted before the first entry is read, because indexing an empty list would be
// undefined.
TEST_F(ToiletValvesTest, TwoValvesOfOneNameAreReported) {
    EXPECT_TRUE(Valve("ValveA")._CheckNameUniq());
    h.Find("ValveB")->SetName("ValveA");
    testsupport::LogCapture log;
    EXPECT_FALSE(Valve("ValveA")._CheckNameUniq());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"ValveA\""), std::string::npos);
}

// ---------------------------------------------------------------- steam and the way out

// The player's rig on a floor, a steam volume and the exit's volume ahead of it.
class ToiletVolumesTest : public ::testing::Test {
protected:
    // The steam spans z 3.5 to 6.5 and the exit z 14 to 16, with the player starting clear of both
    // at -5. The extra JSON ends in a comma because more objects follow it in the stage's list.
    // The HUD pointer is kept from the start so its active flag can still be read while it is
    // hidden.
    void SetUp() override {
        testing::BotStageOptions o;
        o.grandpa = false;
        o.player = {0.f, 0.9f, -5.f};
        o.extra = R"({"name": "Steam", "position": [0, 1, 5], "colliders": [{"shape": "box", "size": [3, 2.4, 3], "trigger": true}],
                      "components": [{"type": "ToiletDeadZone"}]},
                     {"name": "Exit", "position": [0, 1, 15], "colliders": [{"shape": "box", "size": [3, 2.4, 2], "trigger": true}],
                      "components": [{"type": "ToiletTriggerWin"}]},)";
        stage = std::make_unique<testing::BotStage>(o);
        stage->Load();
        hud = VG::_Canvas.Get();
    }
    // The player is put at z rather than led there: going from -5 to 15 does not set off the steam
    // in between.
    void WalkInto(float z) {
        stage->MovePlayer({0.f, 0.9f, z});
        stage->h->Step(2);
    }
    // Returns a reference so that a test can also force a state, as the one for dead and winning
    // players does.
    std::string& State() { return stage->player().PlayerState; }
    engine::Harness& h() { return *stage->h; }
    std::unique_ptr<testing::BotStage> stage;
    engine::GameObject* hud = nullptr;
};

TEST_F(ToiletVolumesTest, SteamKillsWithBloodTakesTheBodyHomeAndBringsTheLifeLostPanel) {
    WalkInto(5.f);
    EXPECT_EQ(State(), PlayerStateConstants::Dead);
    EXPECT_EQ(stage->player()._WhoKillMe, ToiletDeadZone::kKiller);
    EXPECT_FALSE(hud->activeSelf());
    ASSERT_EQ(h().CreatedCount(ToiletDeadZone::kDeathCamera), 1u);
    const KillsAddBlood* blood = h().world().FindObjectOfType<KillsAddBlood>();
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->_Count, 25);
    EXPECT_FLOAT_EQ(blood->_endTime, 10.f);
    // Back at the spawn marker, 1 m above it.
    EXPECT_NEAR(stage->body().transform().position().z, stage->options.spawnPlayer.z, 0.05f);

    // The body is home within two frames, but the player stays dead for nearly two seconds. The
    // checks at about 1.8 s and 1.95 s bracket the revival, which comes together with the panel;
    // the HUD is back by about 2.1 s.
    h().StepSeconds(1.8);
    EXPECT_EQ(State(), PlayerStateConstants::Dead);
    EXPECT_EQ(h().CreatedCount(ToiletDeadZone::kLifeLost), 0u);
    h().StepSeconds(0.15);
    EXPECT_EQ(State(), PlayerStateConstants::Norm);
    EXPECT_EQ(h().CreatedCount(ToiletDeadZone::kLifeLost), 1u);
    h().StepSeconds(0.15);
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(ToiletVolumesTest, SteamLeavesADeadOrWinningPlayerAlone) {
    for (const std::string& state : {PlayerStateConstants::Dead, PlayerStateConstants::Win}) {
        // Each round leaves the steam before forcing the state, so the next walk is a new entry
        // made in exactly that state.
        WalkInto(-5.f);
        State() = state;
        WalkInto(5.f);
        EXPECT_EQ(State(), state);
        EXPECT_EQ(h().CreatedCount(ToiletDeadZone::kDeathCamera), 0u) << state;
    }
}

TEST_F(ToiletVolumesTest, TheExitPlaysTheWinShotAndOpensTheWinWindowSeventeenSecondsLater) {
    WalkInto(15.f);
    EXPECT_EQ(State(), PlayerStateConstants::Win);
    EXPECT_FALSE(hud->activeSelf());
    // The listener is checked only if the stage's player has one; without it this part is skipped,
    // not failed.
    if (const engine::AudioListener* ears = stage->player()._AudioListener.Get()) {
        EXPECT_FALSE(ears->enabled());
    }
    EXPECT_EQ(h().CreatedCount(promo::kWinFade), 1u);
    EXPECT_EQ(h().CreatedCount(ToiletTriggerWin::kCutScene), 1u);
    // Once only: the exit does not start over.
    WalkInto(-5.f);
    WalkInto(15.f);
    EXPECT_EQ(h().CreatedCount(ToiletTriggerWin::kCutScene), 1u);
    // The wait runs from the first entry, a few frames earlier. At just over 16.5 s the window
    // must not exist yet, and by about 17.1 s it must.
    h().StepSeconds(16.5);
    EXPECT_EQ(h().CreatedCount(promo::kWinWindow), 0u);
    h().StepSeconds(0.6);
    EXPECT_EQ(h().CreatedCount(promo::kWinWindow), 1u);
}

}  // namespace
}  // namespace game
