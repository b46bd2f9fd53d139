// The rainbow chapter's own behaviours on small fixtures: the diodes laid on
// distinct random spots and collected by a quick tap in reach, the panel's
// lamps counted per colour and its refusal before six of each, the boys'
// hiding distance, the hide button, the trap balls' rest, and the adults
// standing up again after a bullet.
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/ui/Image.h"
#include "game/chapters/RainBowGame/Adults.h"
#include "game/chapters/RainBowGame/Boy.h"
#include "game/chapters/RainBowGame/Hiding.h"
#include "game/chapters/RainBowGame/Lights.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/game/enemies/GrandmaStage.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using VG = VariblesGlobal;
using engine::Vec3;

std::string At(const Vec3& v) { return testing::Json(v); }

// A stand-in player body, tagged as the real rig is.
std::string PlayerJson(const Vec3& at) {
    // The text ends in a comma, so another object has to follow it in the array. Scenes with
    // nothing else to add close with a bare object named Kit for that reason.
    return R"({"name":"FPSController","tag":"Player","layer":"Player","position":)" + At(at) +
           R"(,"components":[{"type":"CharacterController","height":1.8,"radius":0.35}]},)";
}

// Six lamps a colour, under the panel; the panel stands at the origin.
std::string PanelJson() {
    // Two strings grow side by side: the lamp objects that become the panel's children, and the
    // component fields that refer to them by path, such as Panel/LampBlue1. Each field starts with
    // a comma because it is appended after the type.
    std::string lamps, fields;
    for (const char* colour : {"Yellow", "Blue", "Green"}) {
        fields += std::string(R"(,"_)") + colour + R"(":[)";
        for (int i = 1; i <= 6; ++i) {
            const std::string name = std::string("Lamp") + colour + std::to_string(i);
            lamps += R"({"name":")" + name + R"("},)";
            fields += (i > 1 ? "," : "") + std::string(R"("Panel/)") + name + R"(")";
        }
        fields += "]";
    }
    // Each lamp was written with a comma after it, and the last one has to go before the list is
    // closed as a JSON array.
    lamps.pop_back();
    return R"({"name":"Panel","colliders":[{"shape":"box","size":[1,1,0.2]}],
               "components":[{"type":"RainBowGame_PanelControll")" + fields + R"(}],"children":[)" + lamps + "]},";
}

// Unlit lamps are inactive, so they are looked up with FindAny and told apart by activeSelf. A
// lamp that is missing counts as unlit.
int LitLamps(const gametest::GameHarness& h, const char* colour) {
    int lit = 0;
    for (int i = 1; i <= 6; ++i)
        if (const engine::GameObject* lamp = h.FindAny(std::string("Lamp") + colour + std::to_string(i)); lamp && lamp->activeSelf())
            ++lit;
    return lit;
}

RainBowGame_PanelControll& Panel(const gametest::GameHarness& h) {
    return *h.Find("Panel")->GetComponent<RainBowGame_PanelControll>();
}

// ---------------------------------------------------------------- the panel

class RainbowPanel : public ::testing::Test {
protected:
    // The canvas global is set after the load, once the HUD has brought its Canvas, and before the
    // first step. The ASSERT ends only this helper when the scene fails to load.
    void Load(const Vec3& player = {0.f, 0.9f, -2.f}) {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Registry","components":[{"type":"LoadGame0"}]},
            {"template":"UI/HUD"},)" + PlayerJson(player) + PanelJson() + R"({"name":"Kit"}]})")));
        VG::_Canvas = h.Find("Canvas");
        h.Step();
    }
    gametest::GameHarness h;
};

TEST_F(RainbowPanel, LightsTheFirstLampsOfEachColourByItsOwnCount) {
    Load();
    EXPECT_EQ(LitLamps(h, "Yellow") + LitLamps(h, "Blue") + LitLamps(h, "Green"), 0) << "all off when it starts";
    struct Row {
        int yellow, blue, green;
    };
    // The rows run one after another on the same panel, so lamps must go out as well as come on:
    // blue goes from 0 to 6 to 3, and green from 5 to 1 to 6, its count of 7 being capped.
    for (const Row& row : {Row{2, 0, 5}, Row{0, 6, 1}, Row{9, 3, 7}}) {
        RainBowGame_PanelControll& panel = Panel(h);
        panel._diod_yellow = row.yellow;
        panel._diod_blue = row.blue;
        panel._diod_green = row.green;
        panel._UpdateState();
        // A count past the row's six lamps lights the six.
        EXPECT_EQ(LitLamps(h, "Yellow"), std::min(row.yellow, 6)) << row.yellow;
        EXPECT_EQ(LitLamps(h, "Blue"), std::min(row.blue, 6)) << row.blue;
        EXPECT_EQ(LitLamps(h, "Green"), std::min(row.green, 6)) << row.green;
    }
    // The first lamps are the ones lit, in the row's order.
    EXPECT_TRUE(h.FindAny("LampGreen1")->activeSelf());
    // The last row left blue at 3, so lamps 1 to 3 are lit and the fourth is the first dark one.
    EXPECT_FALSE(h.FindAny("LampBlue4")->activeSelf());
}

TEST_F(RainbowPanel, EachColourCountsOnlyItself) {
    Load();
    // A colour the panel does not know, and an empty one, must change no count. Of the five calls
    // only three land: two on blue and one on green.
    for (const char* colour : {"blue", "blue", "green", "red", ""}) Panel(h).Count(colour);
    EXPECT_EQ(Panel(h)._diod_yellow, 0);
    EXPECT_EQ(Panel(h)._diod_blue, 2);
    EXPECT_EQ(Panel(h)._diod_green, 1);
}

TEST(RainbowPanelTap, WinsOnlyWithSixOfEveryColour) {
    struct Row {
        int yellow, blue, green;
        bool wins;
    };
    // The first three rows each leave a different colour one short, so a check that skipped any
    // one colour would let a row through. The last row shows that counts above six win too.
    for (const Row& row : {Row{6, 6, 5, false}, Row{5, 6, 6, false}, Row{6, 5, 6, false}, Row{0, 0, 0, false},
                           Row{6, 6, 6, true}, Row{9, 7, 6, true}}) {
        gametest::GameHarness h;
        // The scene is loaded under the chapter's own name, so that a refused tap can be
        // recognised by the active scene still being RainBowGame.
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Registry","components":[{"type":"LoadGame0"}]},
            {"template":"UI/HUD"},)" + PlayerJson({0.f, 0.9f, -2.f}) + PanelJson() + R"({"name":"Kit"}]})", "RainBowGame")));
        VG::_Canvas = h.Find("Canvas");
        h.Step();
        RainBowGame_PanelControll& panel = Panel(h);
        panel._diod_yellow = row.yellow;
        panel._diod_blue = row.blue;
        panel._diod_green = row.green;
        panel.OnPointerDown();
        h.Step();
        panel.OnPointerUp();
        h.Step(3);
        const std::string where = std::to_string(row.yellow) + "/" + std::to_string(row.blue) + "/" + std::to_string(row.green);
        EXPECT_EQ(h.world().activeSceneName(), row.wins ? "RainBowFinish" : "RainBowGame") << where;
        if (!row.wins) {
            EXPECT_NE(h.Find("Canvas/infobox"), nullptr) << "the not-complete message, " << where;
        }
    }
}

// ---------------------------------------------------------------- the diodes

std::string Spots(int count) {
    std::string spots;
    // Spot i lies at x = 2i, which lets Layout work back from a diode's position to the number of
    // its spot.
    for (int i = 0; i < count; ++i)
        spots += R"({"name":"Spot)" + std::to_string(i) + R"(","tag":"RedKey","position":[)" + std::to_string(i * 2) +
                 R"(,0,10]},)";
    return spots;
}

// Where each diode of the layout lies, by spot number, with its colour.
std::vector<std::pair<int, std::string>> Layout(gametest::GameHarness& h) {
    std::vector<std::pair<int, std::string>> layout;
    for (const RainBowGame_Diod* diod : h.world().FindObjectsOfType<RainBowGame_Diod>())
        layout.emplace_back(static_cast<int>(std::lround(diod->transform().position().x / 2.f)), diod->_name);
    return layout;
}

TEST(RainbowDiods, EighteenLieOnDistinctRandomSpotsASecondIn) {
    std::vector<std::vector<std::pair<int, std::string>>> layouts;
    for (uint64_t seed : {1u, 2u}) {
        gametest::GameHarness h(engine::HarnessOptions{.seed = seed});
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PlayerJson({0.f, 0.9f, -30.f}) + Spots(24) +
                                           R"({"name":"Loader","components":[{"type":"RainBowGame_LoadGame"}]}]})")));
        // The waits of 0.9 and then 0.2 seconds straddle the one-second mark, so diodes laid too
        // early and diodes laid too late both fail.
        h.StepSeconds(0.9);
        EXPECT_TRUE(Layout(h).empty()) << "not before a second";
        h.StepSeconds(0.2);
        auto layout = Layout(h);
        ASSERT_EQ(layout.size(), 18u);
        // A set drops repeats, so 18 entries for 18 diodes mean that no two share a spot. The
        // colours go into a multiset because there the repeats are what is counted.
        std::set<int> spots;
        std::multiset<std::string> colours;
        for (const auto& [spot, colour] : layout) {
            spots.insert(spot);
            colours.insert(colour);
        }
        EXPECT_EQ(spots.size(), 18u) << "no spot twice";
        for (const char* colour : {"yellow", "blue", "green"}) EXPECT_EQ(colours.count(colour), 6u) << colour;
        const engine::GameObject* any = h.FindAny("diod_yellow");
        // The spots lie at y = 0, so the diode's own height is exactly its offset above the spot.
        EXPECT_NEAR(any->transform().position().y, RainBowGame_LoadGame::kAboveSpot, 1e-4f);
        // Sorted by spot number so that the comparison of the two seeds is about where the diodes
        // lie, not about the order in which the world lists them.
        std::sort(layout.begin(), layout.end());
        layouts.push_back(layout);
    }
    EXPECT_NE(layouts[0], layouts[1]) << "another seed, another layout";
}

TEST(RainbowDiods, FewerSpotsThanDiodsLeaveTheRestOut) {
    gametest::GameHarness h;
    // Ten spots for eighteen diodes: the loader must stop at ten, without putting a second diode
    // on a used spot.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PlayerJson({0.f, 0.9f, -30.f}) + Spots(10) +
                                       R"({"name":"Loader","components":[{"type":"RainBowGame_LoadGame"}]}]})")));
    h.StepSeconds(1.2);
    const auto layout = Layout(h);
    EXPECT_EQ(layout.size(), 10u);
    const std::set<std::pair<int, std::string>> distinct(layout.begin(), layout.end());
    EXPECT_EQ(distinct.size(), 10u);
}

TEST(RainbowDiods, ATapCollectsOnlyQuickAndWithinReach) {
    struct Row {
        float distance;  // from the player's body to the diode
        double press;    // seconds between press and release
        bool collected;
    };
    // Each limit is approached from both sides: the reach between 3.9 and 4.2, the press between
    // 0.28 and 0.4 seconds. The third row fails on distance alone and the fourth on time alone, so
    // neither condition can stand in for the other.
    for (const Row& row : {Row{3.9f, 0.1, true}, Row{3.9f, 0.28, true}, Row{4.2f, 0.1, false}, Row{2.f, 0.4, false}}) {
        gametest::GameHarness h;
        // The player is put at y = 0, level with the diode at the origin, so that the row's
        // distance along z is the full distance between them.
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PlayerJson({0.f, 0.f, -row.distance}) + PanelJson() +
                                           R"({"template":"RainBowGame/diod_blue","name":"Diod","position":[0,0,0]}]})")));
        h.Step();
        auto* diod = h.Find("Diod")->GetComponent<RainBowGame_Diod>();
        diod->OnPointerDown();
        h.StepSeconds(row.press);
        diod->OnPointerUp();
        h.Step(2);
        EXPECT_EQ(h.Find("Diod") == nullptr, row.collected) << row.distance << " m, " << row.press << " s";
        EXPECT_EQ(Panel(h)._diod_blue, row.collected ? 1 : 0);
        EXPECT_EQ(LitLamps(h, "Blue"), row.collected ? 1 : 0);
    }
}

TEST(RainbowDiods, HardModeShowsNoGlint) {
    for (int mode : {0, 1, 2, 3}) {
        gametest::GameHarness h;
        // Set before the scene loads, so that the diode finds the mode in place when it starts. Of
        // the four modes tested, 2 is the one without the glint.
        VG::GameMode = mode;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PlayerJson({0.f, 0.9f, -30.f}) +
                                           R"({"template":"RainBowGame/diod_green","name":"Diod"}]})")));
        h.Step();
        EXPECT_EQ(h.Find("Diod/SparkleAreaWhite") != nullptr, mode != 2) << "mode " << mode;
    }
}

// ---------------------------------------------------------------- the boys

TEST(RainbowBoy, HidesWithinThirtyMetresOfAnAdultAndWalksOnFarther) {
    struct Row {
        const char* adult;
        float distance;
        bool hides;
    };
    for (const Row& row : {Row{"GrandMA", 29.9f, true}, Row{"GrandPA", 29.9f, true}, Row{"GrandMA", 30.2f, false},
                           Row{"GrandPA", 45.f, false}}) {
        gametest::GameHarness h;
        // The adult that is not under test stands 200 away, well outside the hiding distance, so
        // whatever the boy does is owed to the one named in the row.
        const std::string other = std::string(row.adult) == "GrandMA" ? "GrandPA" : "GrandMA";
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PanelJson() + R"({"name":")" + row.adult +
                                           R"(","position":[0,0,)" + std::to_string(row.distance) + R"(]},
            {"name":")" + other + R"(","position":[0,0,200]},
            {"name":"FinishBoyPoint","position":[0,0,-10]},
            {"name":"Light","tag":"SpawnWheel","position":[20,0,0]},
            {"template":"RainBowGame/BoyBlue","name":"BoyIdle","position":[0,0,0]}]})")));
        // The boy is not ready until his set-up delay has passed, so the checks wait for it and a
        // tenth of a second more.
        h.StepSeconds(RainBowGame_Boy::kSetUpDelay + 0.1);
        const auto* boy = h.Find("BoyIdle")->GetComponent<RainBowGame_Boy>();
        const std::string where = std::string(row.adult) + " at " + std::to_string(row.distance);
        EXPECT_EQ(boy->_TimeStay > 0.f, row.hides) << where;
        EXPECT_EQ(h.FindAny("BoxHideBoy") != nullptr, row.hides) << where;
        // Hiding has three signs that must agree: a running stay timer, the box in the scene, and
        // his shirt no longer drawn.
        EXPECT_EQ(h.Find("BoyIdle/Shirt")->GetComponent<engine::MeshRenderer>()->enabled(), !row.hides) << where;
    }
}

TEST(RainbowBoy, TakesOnlyHisOwnColourForThePanel) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PanelJson() + R"(
        {"name":"GrandMA","position":[0,0,200]},{"name":"GrandPA","position":[0,0,-200]},
        {"name":"FinishBoyPoint","position":[0,0,-10]},
        {"name":"Green1","tag":"SpawnScrewdriver","position":[2,0,0]},
        {"name":"Green2","tag":"SpawnScrewdriver","position":[-2.5,0,0]},
        {"name":"Blue1","tag":"SpawnWheel","position":[0,0,2]},
        {"template":"RainBowGame/BoyGreen","name":"BoyIdle","position":[0,0,0]}]})")));
    // The blue light lies 2 units away, nearer than the second green one at 2.5, so distance
    // cannot be what spares it. The adults stand 200 off so that the boy does not hide instead of
    // collecting.
    h.StepSeconds(RainBowGame_Boy::kSetUpDelay + 0.1);
    // Both green lights are within his reach where he stands, without a walking mesh.
    EXPECT_FALSE(h.FindAny("Green1")->activeSelf());
    EXPECT_FALSE(h.FindAny("Green2")->activeSelf());
    EXPECT_TRUE(h.FindAny("Blue1")->activeSelf()) << "the blue boy's";
    EXPECT_EQ(Panel(h)._diod_green, 2);
    EXPECT_EQ(LitLamps(h, "Green"), 2);
    EXPECT_EQ(Panel(h)._diod_blue, 0);
}

// ---------------------------------------------------------------- hiding and the trap balls

class RainbowHiding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Registry","components":[{"type":"LoadGame0"}]},
            {"template":"UI/HUD","children":[{"name":"ButtonHide","components":[
               {"type":"RectTransform"},{"type":"Image"},{"type":"RainBowGame_Hide","_ImgButton":"Canvas/ButtonHide"}]}]},
            )" + PlayerJson({0.f, 0.9f, 0.f}) + R"({"name":"Kit"}]})")));
        VG::_Canvas = h.Find("Canvas");
        h.Step();
    }
    // Looks the component up on each call and uses it unchecked, so the button must exist and be
    // active. Its image may still be disabled at that point.
    RainBowGame_Hide& Button() { return *h.Find("Canvas/ButtonHide")->GetComponent<RainBowGame_Hide>(); }
    gametest::GameHarness h;
};

TEST_F(RainbowHiding, RefusesWhileAnyAdultSeesAndASecondClickUnhides) {
    // The flags are raised one at a time and cleared at the end of each pass, so every refusal is
    // owed to a single adult, and none is left set for the click that has to succeed.
    for (int* seen : {&VG::MaSee, &VG::PaSee, &VG::SonSee}) {
        *seen = 1;
        Button()._Click();
        h.Step();
        EXPECT_EQ(VG::PlayerHide, 0);
        EXPECT_EQ(h.FindAny("BoxHide"), nullptr);
        EXPECT_NE(h.Find("Canvas/infobox"), nullptr) << "the refusal";
        *seen = 0;
    }
    // With the player standing, the box is placed kBelowStanding under his own height of 0.9,
    // which is what the position check below works out.
    VG::PositionUP = true;
    Button()._Click();
    h.Step();
    EXPECT_EQ(VG::PlayerHide, 1);
    ASSERT_NE(h.FindAny("BoxHide"), nullptr);
    EXPECT_NEAR(h.FindAny("BoxHide")->transform().position().y, 0.9f - RainBowGame_Hide::kBelowStanding, 1e-4f);
    Button()._Click();
    h.Step();
    EXPECT_EQ(VG::PlayerHide, 0);
    EXPECT_EQ(h.FindAny("BoxHide"), nullptr);
}

TEST_F(RainbowHiding, TheButtonComesUpAfterTwoSeconds) {
    const auto* image = h.Find("Canvas/ButtonHide")->GetComponent<engine::Image>();
    EXPECT_FALSE(image->enabled());
    // SetUp has already run one step, so adding the full delay carries the scene past the moment
    // the button is due.
    h.StepSeconds(RainBowGame_Hide::kButtonDelay);
    EXPECT_TRUE(image->enabled());
}

TEST(RainbowShari, BurstsOnceThenRestsTwentySeconds) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Registry","components":[{"type":"LoadGame0"}]},
        {"template":"UI/HUD"},)" + PlayerJson({0.f, 0.9f, -10.f}) + R"(
        {"template":"RainBowGame/Shari","name":"Shari","position":[0,0,0]}]})")));
    VG::_Canvas = h.Find("Canvas");
    h.Step();
    engine::GameObject& player = *h.Find("FPSController");
    const auto* shari = h.Find("Shari")->GetComponent<RainBowGame_Shari>();
    // Jumps the player onto the ball and away again, with three steps at each end. Leaving
    // matters: the next call then makes a new entry instead of a continued overlap.
    const auto walkIn = [&] {
        player.transform().SetPosition({0.f, 0.9f, 0.f});
        h.Step(3);
        player.transform().SetPosition({0.f, 0.9f, -10.f});
        h.Step(3);
    };
    walkIn();
    EXPECT_EQ(shari->_State, 1);
    EXPECT_GT(VG::_TimerTrap, 0.f) << "the player slowed";
    EXPECT_EQ(RainBowGame_PA::State2, GrandfatherBase::kComeToPlayer);
    // The player is already back at z = -10 when this is read, so the point must have been stored
    // at the burst and must not follow him afterwards.
    EXPECT_EQ(RainBowGame_MA::PositionGo, Vec3(0.f, 0.9f, 0.f)) << "the grandmother comes to where it burst";
    EXPECT_EQ(h.CreatedCount("RainBowGame/HitDustExplosion"), 1u);
    // The ball is hidden by its renderer while its object stays active, so Find still reaches it
    // during the rest.
    EXPECT_FALSE(h.Find("Shari/Ball")->GetComponent<engine::MeshRenderer>()->enabled());

    // This stops two seconds short of the full rest, so the next walk must do nothing. The two
    // seconds stepped after it, with the steps of the walks, then carry the ball past its time.
    h.StepSeconds(RainBowGame_Shari::kBackAfter - 2.0);
    walkIn();
    EXPECT_EQ(h.CreatedCount("RainBowGame/HitDustExplosion"), 1u) << "still resting";
    h.StepSeconds(2.0);
    EXPECT_EQ(shari->_State, 0);
    EXPECT_TRUE(h.Find("Shari/Ball")->GetComponent<engine::MeshRenderer>()->enabled());
    walkIn();
    EXPECT_EQ(h.CreatedCount("RainBowGame/HitDustExplosion"), 2u) << "back, and bursting again";
}

TEST(RainbowShari, ABoyRunningIntoOneHidesFourSeconds) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + PlayerJson({0.f, 0.9f, -10.f}) + R"(
        {"name":"GrandMA","position":[0,0,200]},{"name":"GrandPA","position":[0,0,-200]},
        {"name":"FinishBoyPoint","position":[30,0,0]},
        {"template":"RainBowGame/BoyBlue","name":"BoyIdle","position":[10,0,0]},
        {"template":"RainBowGame/Shari","name":"Shari","position":[0,0,0]}]})")));
    h.StepSeconds(RainBowGame_Boy::kSetUpDelay + 0.1);
    // He is moved onto the ball only after his set-up. With both adults 200 away, the ball is the
    // one thing here that can make him hide.
    h.Find("BoyIdle")->transform().SetPosition({0.f, 0.f, 0.f});
    h.Step(3);
    const auto* boy = h.Find("BoyIdle")->GetComponent<RainBowGame_Boy>();
    EXPECT_EQ(h.Find("Shari")->GetComponent<RainBowGame_Shari>()->_State, 1);
    // The tolerance leaves room for the little time that may run off his timer during the steps
    // since he touched the ball.
    EXPECT_NEAR(boy->_TimeStay, RainBowGame_Shari::kBoyHides, 0.1f);
}

// ---------------------------------------------------------------- the adults

TEST(RainbowAdults, AFelledAdultLiesItsTimeAndGetsUpWhereItFell) {
    struct Row {
        const char* adult;
        bool smg;
        int bullets;  // to fell it
        float lies;
    };
    // The same adult needs more bullets from the SMG than from the pistol, two for the grandmother
    // and three for the grandfather, and each weapon has its own lying time.
    for (const Row& row : {Row{"RainBowGame/GrandMA", false, 1, RainBowGame_MA::kDownTime},
                           Row{"RainBowGame/GrandMA", true, 2, RainBowGame_MA::kDownTimeSmg},
                           Row{"RainBowGame/GrandPA", false, 1, RainBowGame_PA::kDownTime},
                           Row{"RainBowGame/GrandPA", true, 3, RainBowGame_PA::kDownTimeSmg}}) {
        testing::GrandmaStage stage({.grandma = row.adult, .name = "Adult", .bullets = row.bullets});
        stage.Load();
        stage.h->Step();
        VG::SelectObject = row.smg ? "GunSMG" : "";
        for (int i = 0; i < row.bullets; ++i) stage.Shoot(i);
        const std::string what = std::string(row.adult) + (row.smg ? " by the SMG" : " by the pistol");
        // The pointer is kept so that the adult who gets up can be compared with the one who fell.
        // An equal pointer means it was not swapped for a new object.
        engine::GameObject* adult = stage.grandmaObject();
        auto* catcher = adult->GetComponent<GrandparentBase>();
        EXPECT_EQ(catcher->State, GrandparentBase::kDown) << what;
        const char* body = std::string(row.adult).ends_with("MA") ? "GrannyDie" : "GrandPADie";
        EXPECT_NE(stage.h->FindAny(body), nullptr) << what;
        // Half a second before its time the adult must still be down. The full second stepped next
        // ends half a second after it, so the rise is held to within half a second either way.
        stage.h->StepSeconds(row.lies - 0.5f);
        EXPECT_EQ(catcher->State, GrandparentBase::kDown) << what << ", still lying";
        stage.h->StepSeconds(1.0);
        EXPECT_EQ(stage.grandmaObject(), adult) << what << ": the same adult, not a classic one";
        EXPECT_NE(catcher->State, GrandparentBase::kDown) << what << ", up again";
        EXPECT_EQ(stage.h->FindAny(body), nullptr) << what;
        // The stage names its adult Adult, so an object called GrandMA could only be one created
        // during the fall or the rise.
        EXPECT_EQ(stage.h->FindAny("GrandMA"), nullptr) << "no classic grandmother rose";
        // The weapon in hand is a global that outlives the stage, so it is emptied before the next
        // row or test can read it.
        VG::SelectObject.clear();
    }
}

}  // namespace
}  // namespace game
