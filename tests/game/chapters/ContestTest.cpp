// The contest's behaviours on small fixtures: the bridge's breaking panes and
// hints, the doll's eye and countdown, which boys the red light catches, the
// guards' aim, the hunt's random door; and the arena itself, where the boys
// cross the bridge on their own.
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Transform.h"
#include "game/chapters/gameSquid/Contest.h"
#include "game/chapters/gameSquid/GlassBridge.h"
#include "game/chapters/gameSquid/Hunt.h"
#include "game/chapters/gameSquid/RedLight.h"
#include "game/chapters/gameSquid/Results.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;

// The player's body as the contest's volumes know it.
constexpr const char* kPlayer = R"({"name": "FPSController", "tag": "Player", "position": [0, 0, 60],
    "colliders": [{"shape": "sphere", "radius": 0.3, "trigger": true}],
    "children": [{"name": "Head", "tag": "PlayerHead", "position": [0, 0.8, 0],
                  "colliders": [{"shape": "sphere", "radius": 0.25}]},
                 {"name": "Eye", "tag": "MainCamera", "position": [0, 1.6, 0]}]})";

// Gives null both when the object is missing and when it lacks the component. Most callers below
// dereference the result at once, so a name used here must match the scene JSON exactly.
template <class T>
T* Of(const gametest::GameHarness& h, const char* name) {
    engine::GameObject* o = h.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

// Tests hand this collider straight to a trigger handler, so the player counts as entering without
// standing near the volume.
engine::Collider& PlayerBody(const gametest::GameHarness& h) { return *h.Find("FPSController")->GetComponent<engine::Collider>(); }

// ---------------------------------------------------------------- the bridge

std::string BridgeScene() {
    // Builds six rows of two panes. Pane 2 of row 3 becomes Glas3_2 at z 9, with a Step3_2 object
    // whose GS_Glas points at it; refs gathers the matching _GS_Glas3_2 field for Entry.
    std::string panes, refs;
    for (int row = 1; row <= 6; ++row)
        for (int pane = 1; pane <= 2; ++pane) {
            const std::string id = std::to_string(row) + "_" + std::to_string(pane);
            panes += R"({"name": "Glas)" + id + R"(", "position": [0, 0, )" + std::to_string(row * 3) +
                     R"(], "mesh": {"shape": "box"}, "colliders": [{"shape": "box"}]},
                       {"name": "Step)" + id + R"(", "components": [{"type": "GS_Glas", "_Glas": "Glas)" + id +
                     R"(", "_GS_TriggerGlas": "Entry"}]},)";
            refs += R"("_GS_Glas)" + id + R"(": "Step)" + id + R"(", )";
        }
    // Each pane entry and each reference ends in a comma, so Entry must come after the panes and
    // _State after the references for the JSON to stay valid.
    return R"({"objects": [)" + std::string(kPlayer) + "," + panes + R"({"name": "Entry", "components": [{"type": "GS_TriggerGlas", )" +
           refs + R"("_State": 0}]}]})";
}

class GlassBridge : public ::testing::Test {
protected:
    // Can be called repeatedly in one test to get a fresh bridge. The seed makes the choice of
    // breaking panes repeatable. Tests set GameMode after this call, so that the reset cannot undo
    // it.
    void Load(uint64_t seed) {
        ResetProcessState();
        h = std::make_unique<gametest::GameHarness>(engine::HarnessOptions{.seed = seed});
        ASSERT_TRUE(Loaded(h->LoadSceneJson(BridgeScene())));
        h->Step();
    }
    GS_Glas* Pane(int row, int pane) const { return Of<GS_Glas>(*h, ("Step" + std::to_string(row) + "_" + std::to_string(pane)).c_str()); }
    void Enter() { Of<GS_TriggerGlas>(*h, "Entry")->OnTriggerEnter(PlayerBody(*h)); }
    // Counts over all twelve panes, so it covers panes blinking as a hint as well as one that is
    // broken.
    int HiddenPanes() const {
        int hidden = 0;
        for (int row = 1; row <= 6; ++row)
            for (int pane = 1; pane <= 2; ++pane) hidden += Pane(row, pane)->Visible() ? 0 : 1;
        return hidden;
    }
    std::unique_ptr<gametest::GameHarness> h;
};

TEST_F(GlassBridge, EveryRowGetsExactlyOneBreakingPaneAndBothSidesComeUp) {
    std::set<int> firstRowPicks;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Load(seed);
        Enter();
        for (int row = 1; row <= 6; ++row) {
            // The two flags must differ, which rules out both a row with no breaking pane and a
            // row with two.
            EXPECT_NE(Pane(row, 1)->_Dead, Pane(row, 2)->_Dead) << "seed " << seed << " row " << row;
            if (row == 1) firstRowPicks.insert(Pane(1, 1)->_Dead ? 1 : 2);
        }
    }
    // Pane 1 and pane 2 must each have been the breaking one in row 1 for some seed; a fixed
    // choice would leave a single entry in the set.
    EXPECT_EQ(firstRowPicks.size(), 2u);
}

TEST_F(GlassBridge, TheHintLastsAsLongAsTheModeAllows) {
    struct Row {
        int mode;
        double hint;
    };
    // Hint length does not simply shrink as the mode number grows: mode 3 gets 2 s, more than
    // modes 1 and 2.
    for (const Row& r : {Row{0, 3.0}, Row{1, 1.5}, Row{2, 1.0}, Row{3, 2.0}}) {
        Load(1);
        VG::GameMode = r.mode;
        Enter();
        EXPECT_EQ(HiddenPanes(), 6) << "mode " << r.mode;
        // The two checks bracket the end of the hint by 0.1 s each way. For mode 1 the panes must
        // still be hidden at 1.4 s and be back at 1.6 s.
        h->StepSeconds(r.hint - 0.1);
        EXPECT_EQ(HiddenPanes(), 6) << "mode " << r.mode;
        h->StepSeconds(0.2);
        EXPECT_EQ(HiddenPanes(), 0) << "mode " << r.mode;
    }
}

TEST_F(GlassBridge, ReEntryHintsOnlyAfterFiveSecondsAndABrokenPaneStaysBroken) {
    Load(3);
    VG::GameMode = 1;
    Enter();
    h->StepSeconds(2.0);
    Enter();  // 2 s after the first hint: none
    EXPECT_EQ(HiddenPanes(), 0);

    // The seed decides which side breaks, so the test asks the panes instead of assuming one.
    GS_Glas* breaking = Pane(1, 1)->_Dead ? Pane(1, 1) : Pane(1, 2);
    breaking->OnTriggerEnter(PlayerBody(*h));
    EXPECT_EQ(breaking->_State, 1);
    // As a trigger the pane no longer holds anyone up, so the player falls through it.
    EXPECT_TRUE(breaking->_Glas->GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(h->CreatedCount("Sound/glassbreak"), 1u);

    h->StepSeconds(3.5);
    Enter();  // 5.5 s after the first: the five unbroken breaking panes blink, the broken one stays gone
    EXPECT_EQ(HiddenPanes(), 6);
    // Two seconds outlast the 1.5 s hint of mode 1, so the five blinking panes return and the
    // count drops from 6 to 1.
    h->StepSeconds(2.0);
    EXPECT_EQ(HiddenPanes(), 1);
    EXPECT_FALSE(breaking->Visible());
}

// ---------------------------------------------------------------- the doll

class DollField : public ::testing::Test {
protected:
    // Tests also call this directly to start again with a new scene. The player is moved from z 60
    // to z 10 with one more step after it, so that jump is over before a test enters the field.
    void SetUp() override {
        ResetProcessState();
        h = std::make_unique<gametest::GameHarness>();
        ASSERT_TRUE(Loaded(h->LoadSceneJson(std::string(R"({"objects": [)") + kPlayer + R"(,
            {"name": "Respawn", "position": [0, 0, 25]},
            {"name": "Board", "components": [{"type": "TextMesh", "text": ""}, {"type": "GS_3DText"}]},
            {"name": "Contest", "components": [{"type": "GS_Controller"}]},
            {"name": "Doll", "position": [0, 1, -25], "rotation": [0, 180, 0],
             "components": [{"type": "GS_Doll", "_GS_3DText": "Board", "_PosRespawn": "Respawn", "_GS_Controller": "Contest"}]},
            {"name": "StartLine", "components": [{"type": "GS_RedGreen", "_GS_Doll": "Doll", "_GS_Controller": "Contest"}]}
        ]})")));
        h->Step();
        MovePlayer({0.f, 0.f, 10.f});
        h->Step();
    }
    GS_Doll& Doll() const { return *Of<GS_Doll>(*h, "Doll"); }
    void MovePlayer(const engine::Vec3& to) { h->Find("FPSController")->transform().SetPosition(to); }
    void EnterField() { Of<GS_RedGreen>(*h, "StartLine")->OnTriggerEnter(PlayerBody(*h)); }
    // Frames from the start of a red light until the doll sees.
    int FramesUntilSeen() {
        // Enters the field, waits for state 1, then counts frames until the eye opens. The count
        // stops at 600 so that a doll that never sees cannot hang the test; a caller that needs
        // the eye open checks _DollSee itself.
        EnterField();
        EXPECT_TRUE(h->StepUntil([&] { return Doll()._State == 1; }, 200));
        int frames = 0;
        while (!GS_Doll::_DollSee && frames < 600) {
            h->Step();
            ++frames;
        }
        return frames;
    }
    size_t Deaths() const { return h->CreatedCount("Objects/CameraDead"); }
    std::unique_ptr<gametest::GameHarness> h;
};

TEST_F(DollField, UnderTheDollsEyeAnyMovementKillsAndStandingStillSurvives) {
    struct Row {
        float step;  // metres moved in one frame of red light
        bool dies;
    };
    // The 0.1 mm row shows that there is no tolerance to hide in: a tenth of a millimetre kills
    // just as half a metre does.
    for (const Row& r : {Row{0.f, false}, Row{1e-4f, true}, Row{0.5f, true}}) {
        SetUp();
        VG::GameMode = 1;
        FramesUntilSeen();
        ASSERT_TRUE(GS_Doll::_DollSee);
        MovePlayer({r.step, 0.f, 10.f});
        h->Step();
        EXPECT_EQ(Deaths(), r.dies ? 1u : 0u) << r.step;
        if (!r.dies) continue;
        // z 25 is the Respawn marker, so death sends the player back there from z 10.
        EXPECT_FLOAT_EQ(h->Find("FPSController")->transform().position().z, 25.f);
        EXPECT_TRUE(Doll()._Pause);
        EXPECT_FALSE(GS_Doll::_DollSee);
        EXPECT_EQ(Of<GS_Controller>(*h, "Contest")->_State, GS_Controller::kKilledByDoll);
    }
}

TEST_F(DollField, TheCountdownRunsOnlyInPlayAndRestartsAtFortyNineAfterItRunsOut) {
    h->StepSeconds(60.0);  // paused until the start line: nothing counts
    EXPECT_FLOAT_EQ(Doll()._TimerGame, GS_Doll::kCountdown);
    EXPECT_EQ(Deaths(), 0u);

    EnterField();
    Doll()._TimerGame = 0.05f;
    // With the eye shut, the one death counted below can only come from the countdown, which has
    // 0.05 s left and runs out within the 0.1 s step.
    GS_Doll::_DollSee = false;
    h->StepSeconds(0.1);
    EXPECT_EQ(Deaths(), 1u);
    // The exact match also shows that the fresh countdown is not running yet after the death.
    EXPECT_FLOAT_EQ(Doll()._TimerGame, GS_Doll::kCountdown);
    EXPECT_EQ(Of<GS_3DText>(*h, "Board")->Text(), "0 : 49");
}

TEST_F(DollField, TheGhostModesDollTurnsSlowestAndTheHardModesFastest) {
    VG::GameMode = 0;
    const int ghost = FramesUntilSeen();
    SetUp();
    VG::GameMode = 2;
    const int hard = FramesUntilSeen();
    EXPECT_GT(ghost, hard);
    // Even the fastest doll must leave at least one frame between the start of the red light and
    // being seen.
    EXPECT_GT(hard, 0);
}

TEST(Countdown, ShowsMinutesAndTwoDigitSeconds) {
    struct Row {
        float seconds;
        const char* text;
    };
    // Seconds are cut off, not rounded: 49.9 shows 49 and 0.2 shows 00. 65 s splits into one
    // minute and 5, padded to 05.
    for (const Row& r : {Row{49.9f, "0 : 49"}, Row{9.5f, "0 : 09"}, Row{0.2f, "0 : 00"}, Row{65.f, "1 : 05"}, Row{71.f, "1 : 11"}})
        EXPECT_EQ(squid::CountdownText(r.seconds), r.text) << r.seconds;
}

TEST(ResultsTime, RoundsTheSecondsAndCarriesThem) {
    struct Row {
        double seconds;
        const char* text;
    };
    // Here seconds are rounded before they are split: 59.6 becomes 60 and carries into the
    // minutes, and 3725 is 1 h (3600), 2 min (120) and 5 s.
    for (const Row& r : {Row{0.0, "00:00:00"}, Row{59.6, "00:01:00"}, Row{3725.2, "01:02:05"}})
        EXPECT_EQ(GSF_Controller::FormatTime(r.seconds), r.text) << r.seconds;
}

// ---------------------------------------------------------------- boys and guards

class Contestants : public ::testing::Test {
protected:
    void SetUp() override { Load(1); }
    // Puts the boys at x 2, 4, 6 and 8 with the guard at the origin. The doors are bare objects
    // because the hunt test only looks at whether they are active.
    void Load(uint64_t seed) {
        ResetProcessState();
        h = std::make_unique<gametest::GameHarness>(engine::HarnessOptions{.seed = seed});
        std::string boys;
        for (int i = 1; i <= 4; ++i)
            boys += R"({"name": "Boy)" + std::to_string(i) + R"(", "tag": "Bot", "position": [)" + std::to_string(i * 2) +
                    R"(, 0, 0], "components": [{"type": "GS_Boy", "_GS_Grands1": "Guard"}]},)";
        ASSERT_TRUE(Loaded(h->LoadSceneJson(std::string(R"({"objects": [)") + kPlayer + "," + boys + R"(
            {"name": "PointSpawn5", "position": [0, 0, -40]},
            {"name": "Contest", "components": [{"type": "GS_Controller", "_Boy1": "Boy1", "_Boy2": "Boy2", "_Boy3": "Boy3", "_Boy4": "Boy4", "_State": 9}]},
            {"name": "Guard", "layer": "Ignore Raycast", "position": [0, 0, 0],
             "components": [{"type": "GS_Grands", "_GS_Controller": "Contest"}]},
            {"name": "Door1"}, {"name": "Door2"}, {"name": "Door3"}, {"name": "Door4"},
            {"name": "Hunt", "components": [{"type": "GS_TriggerDeadGrand", "_GS_Grands1": "Guard",
               "_Door1": "Door1", "_Door2": "Door2", "_Door3": "Door3", "_Door4": "Door4",
               "_GS_Boy1": "Boy1", "_GS_Boy2": "Boy2", "_GS_Boy3": "Boy3", "_GS_Boy4": "Boy4", "_GS_Controller": "Contest"}]}
        ]})")));
        h->Step();
    }
    // A shot boy is taken out of the scene, so not finding him by name is the sign.
    bool Shot(int boy) const { return h->Find(("Boy" + std::to_string(boy)).c_str()) == nullptr; }
    std::unique_ptr<gametest::GameHarness> h;
};

TEST_F(Contestants, TheThirdRedLightCatchesBoyFourAndTheFourthBoyThree) {
    struct Row {
        int redLights;
        bool boy3, boy4;
    };
    for (const Row& r : {Row{1, false, false}, Row{2, false, false}, Row{3, false, true}, Row{4, true, true}}) {
        SetUp();
        // The scene has no doll, so the test writes the count of red lights itself and then puts
        // the contest into its red light state.
        GS_Doll::_DollSeeCols = r.redLights;
        Of<GS_Controller>(*h, "Contest")->_State = GS_Controller::kRedLight;
        h->Step(2);
        EXPECT_FALSE(Shot(1)) << r.redLights;
        EXPECT_FALSE(Shot(2)) << r.redLights;
        EXPECT_EQ(Shot(3), r.boy3) << r.redLights;
        EXPECT_EQ(Shot(4), r.boy4) << r.redLights;
        // The bools add up to the number of boys caught: 1 after three red lights, 2 after four,
        // with one BoyDead object for each.
        EXPECT_EQ(h->CreatedCount("Objects/BoyDead"), size_t(r.boy3) + size_t(r.boy4)) << r.redLights;
    }
}

TEST_F(Contestants, AHuntingGuardShootsInFrontWithinFifteenAndBehindOnlyWithinFive) {
    struct Row {
        engine::Vec3 player;  // the guard stands at the origin facing +z
        bool shot;
    };
    // The last row is almost sideways but still in front, since z is 0.5, and about 12 m off, so
    // he is shot. At z -10 he is nearer than that but behind and beyond 5 m, so he is spared.
    const Row rows[] = {
        {{0.f, 0.f, 10.f}, true},  {{0.f, 0.f, 14.5f}, true}, {{0.f, 0.f, 16.f}, false},
        {{0.f, 0.f, -10.f}, false}, {{0.f, 0.f, -4.f}, true},  {{12.f, 0.f, 0.5f}, true},
    };
    for (const Row& r : rows) {
        SetUp();
        VG::GameMode = 0;  // guards shoot in every mode
        h->Find("FPSController")->transform().SetPosition(r.player);
        h->Step(2);
        Of<GS_Grands>(*h, "Guard")->_State = GS_Grands::kHunt;
        h->Step(2);
        EXPECT_EQ(h->CreatedCount("Objects/CameraDead"), r.shot ? 1u : 0u) << r.player.x << " " << r.player.z;
        if (r.shot) {
            // z -40 is PointSpawn5, where a shot player is put back.
            EXPECT_FLOAT_EQ(h->Find("FPSController")->transform().position().z, -40.f);
        }
    }
}

TEST_F(Contestants, TheHuntOpensOneDoorOfFourAtRandomAndShootsTheBoysLeft) {
    std::set<std::string> opened;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        Load(seed);
        Of<GS_TriggerDeadGrand>(*h, "Hunt")->OnTriggerEnter(PlayerBody(*h));
        h->Step();
        int open = 0;
        for (const char* door : {"Door1", "Door2", "Door3", "Door4"})
            if (!h->FindAny(door)->activeSelf()) {
                // An open door is an inactive object, which is why the lookup above uses FindAny
                // and not Find.
                ++open;
                opened.insert(door);
            }
        EXPECT_EQ(open, 1) << "seed " << seed;
        for (int boy = 1; boy <= 4; ++boy) EXPECT_TRUE(Shot(boy)) << boy;
        EXPECT_EQ(Of<GS_Grands>(*h, "Guard")->_State, GS_Grands::kHunt);
        EXPECT_EQ(h->CreatedCount("UI/TextRun"), 1u);
        // The trigger removes itself once the hunt has begun, so it cannot start a second one.
        EXPECT_EQ(h->Find("Hunt"), nullptr);
    }
    // Over the 24 seeds each door must have opened at least once; a door that the draw could never
    // reach would fail here.
    EXPECT_EQ(opened.size(), 4u);
}

// ---------------------------------------------------------------- the arena

TEST(ContestArena, TheBoysWalkToTheBridgeAndAcrossItPastTheBreakingPanesWhenThePlayerReachesTheFarEnd) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        ResetProcessState();
        gametest::GameHarness h(engine::HarnessOptions{.seed = seed});
        ASSERT_TRUE(Loaded(h.LoadScene("gameSquid")));
        // Ten seconds let the boys walk up and stop near z 51.5, where they wait for the player.
        h.StepSeconds(10.0);
        for (const char* boy : {"Boy1", "Boy2", "Boy3", "Boy4"})
            EXPECT_NEAR(h.Find(boy)->transform().position().z, 51.5f, 0.6f) << boy;
        // Entering first picks the breaking panes, as the bridge tests show, so the boys have
        // something to avoid. Setting the state next stands in for the player reaching the far
        // end.
        Of<GS_TriggerGlas>(h, "BridgeEntry")->OnTriggerEnter(PlayerBody(h));
        Of<GS_Controller>(h, "Contest")->_State = GS_Controller::kEndOfBridge;
        h.StepSeconds(20.0);
        // Each boy must end near z 22, some 29 m further on; one lost on the bridge would miss it.
        // Six seeds vary which panes break.
        for (const char* boy : {"Boy1", "Boy2", "Boy3", "Boy4"})
            EXPECT_NEAR(h.Find(boy)->transform().position().z, 22.f, 1.f) << boy << ", seed " << seed;
        EXPECT_LT(h.Find("Vorota1")->transform().position().y, GS_TriggerVorota::kSunk);
    }
}

}  // namespace
}  // namespace game
