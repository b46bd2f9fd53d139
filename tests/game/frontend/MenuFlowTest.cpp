// The way from the main menu into a chapter, screen by screen, as a player
// clicks through it: each press shows the loading overlay at once, asks for an
// interstitial where the screen does, and changes scene 2 s later.
#include "../ads/CountingAds.h"
#include "engine/app/Application.h"
#include "engine/core/TypeRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiActions.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/StartUiMain.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace game {
namespace {

using testing::CountingAds;

// Drives the game's scenes with a counting ads facade in place of the one each scene brings. The
// facade is reached through a static pointer, so it has to be put back after every scene start;
// tests that press buttons therefore go through Open, while those that inspect a scene as loaded
// call LoadScene directly.
class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ADSTarnwick::instance = &ads_;
    }
    // Runs before the fixture's members are destroyed, so the static pointer never outlives ads_,
    // which it points to.
    void TearDown() override {
        ADSTarnwick::instance = nullptr;
    }
    // Opens a screen and lets its start run; the counting facade then stands
    // in for the scene's own one.
    void Open(const char* scene) {
        ASSERT_TRUE(Loaded(h_.LoadScene(scene))) << scene;
        h_.Step();
        ADSTarnwick::instance = &ads_;
    }
    const std::string& Scene() { return h_.world().activeSceneName(); }
    // Every chapter a button names is in the build: the button ends in it.
    void ExpectArrivedAt(const std::string& scene) { EXPECT_EQ(Scene(), scene); }

    gametest::GameHarness h_;
    CountingAds ads_;
};

// The two names differ in case alone, and both must lead to a scene that holds the menu's
// StartUiMain.
TEST_F(MenuFlow, TheMenuAnswersToBothNames) {
    for (const char* name : {"Main", "main"}) {
        ASSERT_TRUE(Loaded(h_.LoadScene(name))) << name;
        EXPECT_NE(h_.world().FindObjectOfType<StartUiMain>(), nullptr) << name;
    }
}

// ---------------------------------------------------------------- overlay, ad, 2 s, load

struct StepCase {
    // Also the name expected to be still active shortly before the change, so it must match the
    // active scene name letter for letter.
    const char* from;
    const char* button;
    const char* to;
    const char* overlay;  // where the loading overlay must appear
    int inters;           // interstitials asked for
    // GoogleTest finds this by argument lookup and prints a failing case as, say,
    // "main/ButtonStart" instead of its raw bytes.
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.from << "/" << c.button; }
};

class MenuStep : public MenuFlow, public ::testing::WithParamInterface<StepCase> {};

// Brackets the 2 s wait from both sides. After one frame and 1.8 s the old screen must still be
// there; another 0.3 s brings the total just past 2.1 s, by when the next one must be active.
// Changing the delay in the game means moving both numbers.
TEST_P(MenuStep, OverlayAtOnceThenTheNextScreenTwoSecondsLater) {
    const StepCase& c = GetParam();
    Open(c.from);
    ASSERT_TRUE(engine::ClickButton(h_.world(), c.button));
    h_.Step();
    EXPECT_NE(h_.Find(c.overlay), nullptr) << "no loading overlay at " << c.overlay;
    // Read before the wait, so it counts what was asked for up to the first frame after the press
    // and nothing the next screen may request.
    EXPECT_EQ(ads_.inters, c.inters);
    h_.StepSeconds(1.8);
    EXPECT_EQ(Scene(), c.from) << "left before the wait was over";
    h_.StepSeconds(0.3);
    ExpectArrivedAt(c.to);
}

// NightmareSelect expects no interstitial, while the main menu and both chapter pickers expect
// one. On the nightmare picker a chapter button leads to NightmareStart, not to the chapter.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuStep,
    ::testing::Values(StepCase{"main", "ButtonStart", "NightmareSelect", "Canvas/PanelLoad", 1},
                      StepCase{"NightmareSelect", "ButtonClassic", "pregame", "Canvas/PanelLoad", 0},
                      StepCase{"NightmareSelect", "ButtonNightmare", "pregame", "Canvas/PanelLoad", 0},
                      StepCase{"chapters", "ButtonChapter1", "game", "Canvas/PanelLoad", 1},
                      StepCase{"NightmareChapters", "ButtonChapter2", "NightmareStart", "Canvas/PanelLoad", 1}));

// Every screen that asks for ads holds exactly one facade: banners on the
// menus, rewards only where the gift can be opened.
TEST_F(MenuFlow, EveryScreenThatAsksForAdsHoldsOneFacade) {
    struct Case {
        const char* scene;
        bool banner, reward;
    };
    for (const Case& c : {Case{"Main", true, false}, Case{"NightmareSelect", true, false}, Case{"pregame", true, false},
                          Case{"chapters", true, false}, Case{"NightmareChapters", true, false},
                          Case{"game", false, true}}) {
        // One harness loads the six scenes in turn, so a facade left over from the previous scene
        // would raise the count to 2 and fail the size check.
        ASSERT_TRUE(Loaded(h_.LoadScene(c.scene))) << c.scene;
        const auto facades = h_.world().FindObjectsOfType<ADSTarnwick>();
        // Fatal on purpose: the lines below index the first element, which an empty result would
        // not have.
        ASSERT_EQ(facades.size(), 1u) << c.scene;
        EXPECT_EQ(facades[0]->showBanner, c.banner) << c.scene;
        EXPECT_TRUE(facades[0]->showInterstitial) << c.scene;
        EXPECT_EQ(facades[0]->showReward, c.reward) << c.scene;
    }
}

TEST_F(MenuFlow, TheNightmareSwitchFollowsTheChosenDoor) {
    // The nightmare door comes first, so the classic one has to write 0 over a stored 1. In the
    // other order a button that wrote nothing could pass on a value that was 0 already. No frame
    // runs before the check, so the click itself must set the mode.
    for (const auto& [button, nightmare] : {std::pair{"ButtonNightmare", 1}, std::pair{"ButtonClassic", 0}}) {
        Open("NightmareSelect");
        ASSERT_TRUE(engine::ClickButton(h_.world(), button));
        EXPECT_EQ(VariblesGlobal::GameModeNightmare, nightmare) << button;
    }
}

// ---------------------------------------------------------------- pregame to the pickers

TEST_F(MenuFlow, StartOnPregameGoesToThePickerOfTheChosenVariant) {
    // The mode is set before the screen opens, and the same button then leads to "chapters" for 0
    // and "NightmareChapters" for 1.
    for (const auto& [nightmare, picker] : {std::pair{0, "chapters"}, std::pair{1, "NightmareChapters"}}) {
        VariblesGlobal::GameModeNightmare = nightmare;
        Open("pregame");
        ASSERT_TRUE(engine::ClickButton(h_.world(), "ButtonStart"));
        EXPECT_NE(h_.Find("Canvas/PanelLoad"), nullptr);
        // Two frames are enough here: unlike the screens above, pregame does not wait 2 s before
        // it changes scene.
        h_.Step(2);
        EXPECT_EQ(Scene(), picker);
        // LoadScene holds the same word for both variants, so it does not tell which picker was
        // opened; the active scene does.
        EXPECT_EQ(VariblesGlobal::LoadScene, "chapter");
    }
}

// ---------------------------------------------------------------- chapter buttons

struct ChapterCase {
    const char* button;
    const char* scene;
    friend void PrintTo(const ChapterCase& c, std::ostream* os) { *os << c.button; }
};

class ChapterButton : public MenuFlow, public ::testing::WithParamInterface<ChapterCase> {};

// Waits 2.1 s, a little more than the 2 s delay, and then checks where the button led.
TEST_P(ChapterButton, LoadsItsChapterOrTheStandIn) {
    Open("chapters");
    ASSERT_TRUE(engine::ClickButton(h_.world(), GetParam().button));
    h_.StepSeconds(2.1);
    ExpectArrivedAt(GetParam().scene);
}

// Scene names do not follow the button names by rule: ButtonChapter1 loads "game" without a
// number, and ButtonRainbow loads "RainBowStart" with its own capitals.
INSTANTIATE_TEST_SUITE_P(Chapters, ChapterButton,
                         ::testing::Values(ChapterCase{"ButtonChapter0", "game0"}, ChapterCase{"ButtonChapter1", "game"},
                                           ChapterCase{"ButtonChapter2", "game2"}, ChapterCase{"ButtonChapter3", "game3"},
                                           ChapterCase{"ButtonHalloween", "halloween"},
                                           ChapterCase{"ButtonNewYear", "newyear"},
                                           ChapterCase{"ButtonSquid", "gameSquidStart"},
                                           ChapterCase{"ButtonRainbow", "RainBowStart"},
                                           ChapterCase{"ButtonToilet", "Toilet"}));

// The counterpart of the nightmare route: no intro in between, and the mode is still 0 on arrival.
TEST_F(MenuFlow, TheOrdinaryPickerLoadsTheChapterDirectly) {
    Open("chapters");
    ASSERT_TRUE(engine::ClickButton(h_.world(), "ButtonChapter1"));
    h_.StepSeconds(2.1);
    EXPECT_EQ(Scene(), "game");
    EXPECT_EQ(VariblesGlobal::GameModeNightmare, 0);
}

// ---------------------------------------------------------------- Nightmare route

struct NightmareCase {
    const char* button;
    // Expected in VariblesGlobal::LoadScene, not as the active scene: the route ends in
    // NightmareStart for every row.
    const char* chapter;
    friend void PrintTo(const NightmareCase& c, std::ostream* os) { *os << c.button; }
};

class NightmareRoute : public MenuFlow, public ::testing::WithParamInterface<NightmareCase> {};

TEST_P(NightmareRoute, StoresTheChapterAndGoesThroughTheNightmareIntro) {
    Open("NightmareChapters");
    // The test does not set the mode itself; it must read 1 once the nightmare picker has been
    // opened.
    EXPECT_EQ(VariblesGlobal::GameModeNightmare, 1);
    ASSERT_TRUE(engine::ClickButton(h_.world(), GetParam().button));
    // Checked twice. Here it shows that the click stores the chapter at once, before the wait;
    // after the arrival it shows that loading the intro did not overwrite it.
    EXPECT_EQ(VariblesGlobal::LoadScene, GetParam().chapter);
    h_.StepSeconds(2.1);
    ExpectArrivedAt("NightmareStart");
    EXPECT_EQ(VariblesGlobal::LoadScene, GetParam().chapter);
}

INSTANTIATE_TEST_SUITE_P(Chapters, NightmareRoute,
                         ::testing::Values(NightmareCase{"ButtonChapter1", "game"}, NightmareCase{"ButtonChapter2", "game2"},
                                           NightmareCase{"ButtonChapter3", "game3"}));

}  // namespace
}  // namespace game
