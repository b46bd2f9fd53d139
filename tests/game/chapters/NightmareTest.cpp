// Nightmare play: the bear traps (taps that only rattle, the fifth that
// disarms, the snap on the player and what it does during a capture), the
// adversaries re-arming empty spots, the relic posts and the portal, the
// layer of the three chapters gone in ordinary play, the intro's wait and the
// results' time and trap count.
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "game/chapters/nightmare/Relics.h"
#include "game/chapters/nightmare/Results.h"
#include "game/chapters/nightmare/Traps.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMaNightmare.h"
#include "game/frontend/LoadNightmare.h"
#include "game/items/ClickObjects.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;
using engine::Vec3;

constexpr const char* kRattle = "Sound/MetalLight1";

// std::to_string writes a float with six decimals, so -2.f is spliced in as -2.000000, which is
// still a valid JSON number. The returned object carries no comma on either side, so callers must
// supply the separators.
std::string PlayerJson(float z) {
    return R"({"name":"FPSController","tag":"Player","layer":"Player","position":[0,0.9,)" + std::to_string(z) +
           R"(],"components":[{"type":"CharacterController","height":1.8,"radius":0.35}]})";
}

// A HUD, the player at z and one trap at the origin.
class TrapFixture : public ::testing::Test {
protected:
    // The ASSERT inside this helper leaves only the helper, not the test that called it. The
    // canvas global is filled after the load because the HUD template in the same scene brings the
    // Canvas, and the closing step runs with the player still where playerZ put him.
    void Load(float playerZ) {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"template":"UI/HUD"},)" + PlayerJson(playerZ) +
                                           R"(,{"template":"Objects/Trap","name":"Trap"}]})")));
        VG::_Canvas = h.Find("Canvas");
        h.Step();
    }
    // The trap is looked up again on every call because it gets destroyed during the tests, so a
    // kept pointer would dangle. Null here means it is gone.
    TrapV2* Trap() const {
        engine::GameObject* go = h.Find("Trap");
        return go ? go->GetComponent<TrapV2>() : nullptr;
    }
    // A tap is a press and a release with one step after each. The trap must still exist, since
    // the result of Trap() is used unchecked. A disarmed trap may still be tapped as long as it
    // has not yet been removed.
    void Tap() {
        Trap()->OnPointerDown();
        h.Step();
        Trap()->OnPointerUp();
        h.Step();
    }
    engine::GameObject* Jaw(const char* name) const { return h.Find(std::string("Trap/") + name); }

    gametest::GameHarness h;
};

TEST_F(TrapFixture, FourTapsOnlyRattleTheFifthDisarms) {
    Load(-2.f);
    // Each in-reach tap creates one rattle sound, so the creation count doubles as a count of the
    // taps the trap accepted.
    for (int tap = 1; tap <= 4; ++tap) Tap();
    EXPECT_EQ(h.CreatedCount(kRattle), 4u);
    EXPECT_EQ(Trap()->_State, 0) << "four taps leave it armed";
    EXPECT_EQ(Jaw("Zub1")->GetComponent<engine::Rigidbody>(), nullptr);
    // Three seconds is longer than the two after which a disarmed trap disappears, so a trap that
    // had come apart on the fourth tap would be gone by now. The pause also shows that the tap
    // count survives it: one more tap is enough to disarm.
    h.StepSeconds(3.0);
    ASSERT_NE(Trap(), nullptr) << "an armed trap stays";

    Tap();
    EXPECT_EQ(h.CreatedCount(kRattle), 5u);
    EXPECT_EQ(Trap()->_State, 1);
    // A Rigidbody on a jaw is the sign that the trap has come apart. The armed trap had none on
    // Zub1, and both jaws have one after the fifth tap.
    for (const char* jaw : {"Zub1", "Zub2"}) EXPECT_NE(Jaw(jaw)->GetComponent<engine::Rigidbody>(), nullptr) << jaw;
    EXPECT_EQ(VG::_TrapCols, 0) << "a disarmed trap is not a trap sprung";
    Tap();
    EXPECT_EQ(h.CreatedCount(kRattle), 5u) << "a disarmed trap no longer rattles";
    h.StepSeconds(2.1);
    EXPECT_EQ(h.Find("Trap"), nullptr) << "gone two seconds after it fell apart";
}

TEST_F(TrapFixture, TapsFromOutOfReachDoNothing) {
    // The taps that worked came from z = -2 and these come from -3.4, so the reach ends somewhere
    // between the two. Six taps are one more than a trap within reach needs to be disarmed.
    Load(-3.4f);
    for (int tap = 1; tap <= 6; ++tap) Tap();
    EXPECT_EQ(h.CreatedCount(kRattle), 0u);
    EXPECT_EQ(Trap()->_State, 0);
}

// The player steps in: free, the grandmother hears it; already caught, she
// keeps the target she has, and the trap counts all the same.
TEST_F(TrapFixture, SpringsOnThePlayerAndCountsEvenDuringACapture) {
    // A point matching neither the player nor the trap, so a PositionGo that was left alone can be
    // told apart from one that was overwritten with the player's position.
    const Vec3 far{40.f, 0.f, 40.f};
    for (const bool caught : {false, true}) {
        SCOPED_TRACE(caught ? "during a capture" : "free");
        // These are statics that outlive a scene, and both passes share one harness. Without the
        // reset the second pass would start from the first one's count of 1 and from its noise
        // position.
        VG::_TrapCols = 0;
        VG::_PlayerDeath = caught;
        HumanMaNightmare::PositionGo = far;
        Load(-2.f);
        engine::GameObject* player = h.Find("FPSController");
        // Load left the player two units away, so this move makes a fresh entry into the trap. The
        // steps after it let the physics report the overlap.
        player->transform().SetPosition({0.f, 0.9f, 0.f});
        h.Step(3);
        EXPECT_EQ(VG::_TrapCols, 1);
        EXPECT_EQ(Trap()->_State, 1);
        EXPECT_FLOAT_EQ(VG::_TimerTrap, TrapV2::kSlowedFor);
        // In the free pass the point becomes the player's position. In the caught pass it must
        // still be the far point, although the count, the state and the slowing timer above change
        // just the same.
        EXPECT_EQ(HumanMaNightmare::PositionGo, caught ? far : player->transform().position());
        // An Euler angle may be read back a full turn away, for example 303 instead of -57. For
        // Zub2 that gives 303 + 57 = 360, and the remainder by 360 is 0, so both readings pass.
        EXPECT_NEAR(std::remainder(Jaw("Zub1")->transform().localEulerAngles().x - 57.f, 360.f), 0.f, 0.01f);
        EXPECT_NEAR(std::remainder(Jaw("Zub2")->transform().localEulerAngles().x + 57.f, 360.f), 0.f, 0.01f);
        for (const char* made : {"UI/PanelBlood", "Sound/trapKill", "Sound/voice-adultmale-paingrunts-02"})
            EXPECT_GE(h.CreatedCount(made), 1u) << made;

        // Out and in again: a sprung trap does not bite twice.
        player->transform().SetPosition({0.f, 0.9f, -2.f});
        h.Step(3);
        player->transform().SetPosition({0.f, 0.9f, 0.f});
        h.Step(3);
        EXPECT_EQ(VG::_TrapCols, 1);
        // Less than five seconds is stepped here because the steps for walking out and back in
        // have already used up part of the time since the snap.
        h.StepSeconds(4.9);
        EXPECT_NE(Jaw("Zub1")->GetComponent<engine::Rigidbody>(), nullptr) << "it falls apart 5 s after the snap";
        // The same two-second removal as for a trap disarmed by hand, with a tenth of a second to
        // spare.
        h.StepSeconds(2.1);
        EXPECT_EQ(h.Find("Trap"), nullptr);
    }
}

// ---------------------------------------------------------------- trap spots

TEST(TrapSpot, APassingAdversaryReArmsAnEmptySpotOneTimeInTwo) {
    // The mode has to be set before the scene loads. The chapter tests below find no trap spots at
    // all in ordinary play, so a late switch could leave nothing to look up.
    VG::GameModeNightmare = 1;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[
        {"name":"Spot","layer":"Ignore Raycast","components":[{"type":"TrapV2zonePlace"}],
         "colliders":[{"shape":"box","size":[1,2,1],"trigger":true}]},
        {"name":"Granny","tag":"Bot","position":[5,0,0],"colliders":[{"shape":"sphere","trigger":true}]},
        {"name":"Kid","tag":"Player","position":[-5,0,0],"colliders":[{"shape":"sphere","trigger":true}]}]})")));
    h.Step();
    auto& spot = *h.Find("Spot")->GetComponent<TrapV2zonePlace>();
    auto& granny = *h.Find("Granny")->GetComponent<engine::Collider>();
    auto& kid = *h.Find("Kid")->GetComponent<engine::Collider>();
    EXPECT_EQ(h.Find("Trap"), nullptr) << "no trap set at the start unless asked";

    // The handler is called directly with each collider. Both bodies stand five units from the
    // spot, so the entries counted in this test are the ones made by hand.
    spot.OnTriggerEnter(kid);
    EXPECT_FALSE(spot._Trap) << "only the adversaries set traps";

    constexpr int kPasses = 400;
    int set = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        spot.OnTriggerEnter(granny);
        if (engine::GameObject* trap = spot._Trap.Get()) {
            ++set;
            // A second entry while the spot is occupied must change nothing. The same pointer
            // shows that the trap was not replaced, and the creation count after the loop shows
            // that no extra one was made.
            spot.OnTriggerEnter(granny);
            EXPECT_EQ(spot._Trap.Get(), trap) << "a spot holds one trap at a time";
            // The step after Destroy lets the removal take effect, so that the spot's reference
            // reads empty and the next pass starts from a bare spot again.
            h.world().Destroy(trap);
            h.Step();
        }
    }
    EXPECT_EQ(h.CreatedCount(TrapV2zonePlace::kTrap), static_cast<size_t>(set));
    // For 400 even draws the expected count is 200 and the standard deviation is 10, the square
    // root of 400 / 4. The tolerance of 40 is therefore four deviations, wide enough for chance
    // and narrow enough to reject a clearly different rate.
    EXPECT_NEAR(set, kPasses / 2, kPasses / 10) << set << " of " << kPasses;
}

// ---------------------------------------------------------------- relics and the portal

class RelicFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VG::GameModeNightmare = 1;
        std::string posts;
        // The posts stand in a row at x = -1.5, -0.5, 0.5 and 1.5, all near the player at z = -1.5
        // so that he can tap any of them without moving. They are children of the zone, which is
        // why TapPost looks under Zone/.
        for (int i = 1; i <= 4; ++i)
            posts += R"(,{"template":"Objects/KristrajPost","name":"Post)" + std::to_string(i) + R"(","position":[)" +
                     std::to_string(i - 2.5f) + R"(,0,0]})";
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PlayerJson(-1.5f) +
                                           R"(,{"name":"Zone","components":[{"type":"ZonaPortalV2","_Portal":"Zone/Portal"}],
            "children":[{"template":"Objects/PortalNightmare","name":"Portal","position":[0,0,3]})" +
                                           posts + "]}]}")));
        h.Step();
    }
    void TapPost(int i) {
        auto* post = h.Find("Zone/Post" + std::to_string(i))->GetComponent<KristrajPost>();
        post->OnPointerDown();
        h.Step();
        post->OnPointerUp();
        h.Step();
    }
    // FindAny also returns inactive objects, so the portal is found while hidden and
    // activeInHierarchy decides. A missing portal gives false as well.
    bool PortalShown() const {
        const engine::GameObject* portal = h.FindAny("Portal");
        return portal && portal->activeInHierarchy();
    }
    gametest::GameHarness h;
};

TEST_F(RelicFixture, ThePortalOpensOnTheFourthRelicNotTheThird) {
    EXPECT_FALSE(PortalShown()) << "hidden at the start";
    VG::SelectObject = "";
    TapPost(1);
    EXPECT_EQ(h.CreatedCount(KristrajPost::kSetSkull), 0u) << "an empty hand sets nothing";

    for (int i = 1; i <= 3; ++i) {
        VG::SelectObject = "Horcrux";
        // Zeroed before each tap so that the 3 checked afterwards must come from this post and
        // cannot be left over from the one before.
        VG::ActionDropDown = 0;
        TapPost(i);
        EXPECT_EQ(VG::ActionDropDown, 3) << "the relic is used up, post " << i;
    }
    VG::SelectObject = "Horcrux";
    TapPost(2);
    EXPECT_EQ(h.CreatedCount(KristrajPost::kSetSkull), 3u) << "a post takes one relic";
    EXPECT_EQ(h.Find("Zone")->GetComponent<ZonaPortalV2>()->_ColsKristraj, 3);
    EXPECT_FALSE(PortalShown()) << "three relics are not enough";

    // The relic is still the one put in hand before the refused tap on post 2, since SelectObject
    // is not set again. A refusal that emptied the hand would make this fourth relic fail.
    TapPost(4);
    EXPECT_EQ(h.CreatedCount(KristrajPost::kSetSkull), 4u);
    EXPECT_TRUE(PortalShown());
}

TEST_F(RelicFixture, ThePortalTakesThePlayerToTheResults) {
    // Starting the zone's count at three makes a single tap the fourth relic, so this test need
    // not repeat the whole sequence before it reaches the portal.
    h.Find("Zone")->GetComponent<ZonaPortalV2>()->_ColsKristraj = 3;
    VG::SelectObject = "Horcrux";
    TapPost(1);
    ASSERT_TRUE(PortalShown());
    // The portal stands at z = 3 under a zone at the origin, so this puts the player right in it.
    // One loading panel is expected even though several steps pass with him inside.
    h.Find("FPSController")->transform().SetPosition({0.f, 0.9f, 3.f});
    h.Step(3);
    EXPECT_EQ(h.CreatedCount("UI/PanelLoad"), 1u);
    h.StepSeconds(0.2);
    EXPECT_EQ(h.world().activeSceneName(), NightmarePortal::kResults);
}

// A relic dropped (the drop button, or a catch) lands as "Objects/SkullKrestraj";
// it must be a relic the player can take again, or the chapter cannot be won.
TEST_F(RelicFixture, ADroppedRelicCanBeTakenAgain) {
    engine::GameObject* dropped = h.world().Instantiate("Objects/SkullKrestraj", {0.f, 0.2f, -1.f}, engine::IdentityQuat());
    ASSERT_NE(dropped, nullptr);
    h.Step();
    auto* relic = dropped->GetComponent<ClickObjects>();
    ASSERT_NE(relic, nullptr) << "the dropped skull is not a pick-up";
    VG::SelectObject = "";
    // The pick-up action is called directly, without the press and release. What matters is that
    // the hand ends up holding Horcrux, the name the posts accept.
    relic->_ClickAction();
    h.Step();
    EXPECT_EQ(VG::SelectObject, "Horcrux");
}

// ---------------------------------------------------------------- the layer in each chapter

class ChapterLayer : public ::testing::TestWithParam<const char*> {};

TEST_P(ChapterLayer, ShowsOnlyInNightmarePlay) {
    for (const int nightmare : {0, 1}) {
        SCOPED_TRACE(nightmare ? "Nightmare play" : "ordinary play");
        VG::GameModeNightmare = nightmare;
        // A new harness for each mode, created after the mode is set, so that the chapter loads
        // under that mode and no object from the ordinary pass can be found in the Nightmare one.
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadScene(GetParam())));
        h.Step(2);
        const engine::World& w = h.world();
        if (nightmare == 0) {
            EXPECT_TRUE(w.FindObjectsOfType<TrapV2zonePlace>().empty()) << "no trap spot";
            EXPECT_TRUE(w.FindObjectsOfType<ZonaPortalV2>().empty()) << "no portal zone";
            EXPECT_TRUE(w.FindObjectsOfType<KristrajPost>().empty());
            EXPECT_TRUE(w.FindObjectsOfType<TrapV2>().empty());
            EXPECT_EQ(w.FindObjectOfType<LoadNightmare>(), nullptr);
            // FindAny makes this the stricter check: the skulls must be absent, not merely
            // switched off. The Nightmare pass uses Find, because there they have to be in play.
            for (const char* skull : {"Skull1", "Skull2", "Skull3", "Skull4"}) EXPECT_EQ(h.FindAny(skull), nullptr) << skull;
            continue;
        }
        EXPECT_FALSE(w.FindObjectsOfType<TrapV2zonePlace>().empty());
        EXPECT_FALSE(w.FindObjectsOfType<TrapV2>().empty()) << "some spots set their trap at the start";
        EXPECT_EQ(w.FindObjectsOfType<KristrajPost>().size(), 4u);
        ASSERT_EQ(w.FindObjectsOfType<ZonaPortalV2>().size(), 1u);
        const engine::GameObject* portal = w.FindObjectsOfType<ZonaPortalV2>().front()->_Portal.Get();
        ASSERT_NE(portal, nullptr);
        EXPECT_FALSE(portal->activeInHierarchy()) << "the portal waits for the relics";
        for (const char* skull : {"Skull1", "Skull2", "Skull3", "Skull4"}) EXPECT_NE(h.Find(skull), nullptr) << skull;
        // Bot is the tag that the fixture's Granny carries when she re-arms a spot. With another
        // tag the spots would not be shown to react to these two.
        for (const char* grand : {"GrandMaNightmare", "GrandpaNightmare"}) {
            const engine::GameObject* g = h.Find(grand);
            ASSERT_NE(g, nullptr) << grand;
            EXPECT_EQ(g->tag(), "Bot") << grand << " re-arms the trap spots";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterLayer, ::testing::Values("game", "game2", "game3"));

// ---------------------------------------------------------------- intro and results

TEST(NightmareIntro, LoadsTheStoredChapterSixSecondsIn) {
    VG::GameModeNightmare = 1;
    VG::LoadScene = "game2";
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("NightmareStart")));
    h.Step();
    EXPECT_EQ(h.CreatedCount("UI/PanelBlackWhite"), 1u);
    // The first step and these 5.8 seconds stay short of six, and the next 0.4 go past it. The
    // change of scene is thus pinned between about 5.8 and 6.2 seconds.
    h.StepSeconds(5.8);
    EXPECT_EQ(h.world().activeSceneName(), "NightmareStart");
    EXPECT_EQ(h.CreatedCount("UI/PanelLoad"), 0u);
    h.StepSeconds(0.4);
    EXPECT_EQ(h.world().activeSceneName(), "game2");
}

TEST(NightmareIntro, AStoredNameWithNoChapterBehindItGoesBackToTheMenu) {
    VG::GameModeNightmare = 1;
    VG::LoadScene = "no-such-chapter";
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("NightmareStart")));
    h.StepSeconds(6.5);
    EXPECT_EQ(h.world().activeSceneName(), "main");
}

TEST(NightmareResults, TimeReadsWholeMinutesAndTwoDigitSeconds) {
    struct Row {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 125.7 becomes 125 seconds, which is 2 minutes and 5 seconds,
    // or 2:05. Minutes do not roll over into hours, so 3725 = 62 * 60 + 5 reads 62:05, and a
    // negative time reads as zero.
    for (const Row& row : {Row{0.0, "0:00"}, Row{9.99, "0:09"}, Row{59.9, "0:59"}, Row{60.0, "1:00"},
                           Row{125.7, "2:05"}, Row{3725.0, "62:05"}, Row{-3.0, "0:00"}})
        EXPECT_EQ(NightmareFinalUI::FormatTime(row.seconds), row.text) << row.seconds;
}

TEST(NightmareResults, ComeUpWhenTheWalkerArrivesWithTheTimeAndTheTraps) {
    VG::TimeGamePlay = 125.7f;
    VG::_TrapCols = 3;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("NightmareFinish")));
    h.Step();
    engine::GameObject* panel = h.FindAny("PanelFinish");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "hidden until the walker arrives";
    // The arrival depends on the walk, so the test polls for the panel up to a limit instead of
    // stepping a fixed time. The extra step afterwards runs before the texts are read.
    ASSERT_TRUE(h.StepUntil([&] { return panel->activeSelf(); }, 60 * 12));
    h.Step();
    auto text = [&](const char* path) { return h.Find(std::string("Canvas/PanelFinish/") + path)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Time"), "2:05");
    EXPECT_EQ(text("TrapsRow/Traps"), "3");
    EXPECT_EQ(text("FinishText"), "WIN!");
    EXPECT_EQ(text("ButtonRate/TextRate"), "RATE IT!");
    EXPECT_EQ(text("ButtonMainMenu/TextMain"), "MAIN MENU");

    ASSERT_TRUE(engine::ClickButton(h.world(), "ButtonMainMenu"));
    h.StepSeconds(0.2);
    EXPECT_EQ(h.world().activeSceneName(), "main");
}

}  // namespace
}  // namespace game
