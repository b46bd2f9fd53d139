// The panels that end a chapter: their words from the text tables, the bot
// chapters' play time and delayed close button, and how each goes back to
// the main menu.
#include "../ads/CountingAds.h"
#include "tests/game/frontend/MenuRoot.h"

#include "engine/app/Application.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"
#include "game/results/WinPanels.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

// ---------------------------------------------------------------- the play time

struct TimeCase {
    // Fractions are cut off, not rounded: 59.99 gives 59 seconds and 3599.5 stays at 00:59:59.
    double seconds;
    const char* shown;
};

class PlayTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PlayTime, WholeSecondsAsHoursMinutesSecondsOfTwoDigitsOrMore) {
    EXPECT_EQ(CanvasWinWindows::FormatPlayTime(GetParam().seconds), GetParam().shown);
}

// 3725 is 1 * 3600 + 2 * 60 + 5, hence 01:02:05. Hours do not wrap into days and may take a third
// digit: 362165 is 100 * 3600 + 36 * 60 + 5, hence 100:36:05.
INSTANTIATE_TEST_SUITE_P(Times, PlayTime,
                         ::testing::Values(TimeCase{0.0, "00:00:00"}, TimeCase{59.99, "00:00:59"},
                                           TimeCase{3599.5, "00:59:59"}, TimeCase{3725.0, "01:02:05"},
                                           TimeCase{86399.0, "23:59:59"}, TimeCase{360000.0, "100:00:00"},
                                           TimeCase{362165.7, "100:36:05"}));

// ---------------------------------------------------------------- the panels in a scene

using testing::CountingAds;

// Shared ground for the panel, menu and rating tests. SetUp fills the text entries and templates
// before a test creates a panel, and TearDown undoes what lives in statics, since those outlast
// the fixture.
class WinPanels : public ::testing::Test {
protected:
    void SetUp() override {
        VariblesGlobalText::Text29 = "GEWONNEN!";
        VariblesGlobalText::Text30 = "BEWERTEN!";
        VariblesGlobalText::Text31 = "HAUPTMENÜ";
        VariblesGlobalTextConst::_T[38] = "Spielzeit";
        root.CopyTemplate("UI/PanelWin");
        root.CopyTemplate("E/UI/CanvasWinWindows");
        // The facade pointer is static while ads belongs to the fixture, so TearDown has to reset
        // it before the fixture is destroyed, or it would dangle into the next test.
        ADSTarnwick::instance = &ads;
    }
    void TearDown() override {
        ADSTarnwick::instance = nullptr;
        VariblesGlobalText::Text29.clear();
        VariblesGlobalText::Text30.clear();
        VariblesGlobalText::Text31.clear();
        VariblesGlobalTextConst::_T[38].clear();
        GameConfig::Clear();
        // The rating test installs a launcher that captures a local vector by reference, so it
        // must not stay installed once that test has ended.
        engine::Application::SetUrlLauncher(nullptr);
    }

    // A chapter with its HUD canvas published, as the win arrives.
    void LoadChapter() {
        // TextMain, FinishText and TextRate are the labels CanvasFinish3 writes to. HUD is a
        // second possible parent, which MenuReturn publishes in place of "Canvas".
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}]},
            {"name":"TextMain","components":[{"type":"RectTransform"},{"type":"Text"}]},
            {"name":"FinishText","components":[{"type":"RectTransform"},{"type":"Text"}]},
            {"name":"TextRate","components":[{"type":"RectTransform"},{"type":"Text"}]},{"name":"HUD"}]})", "chapter")));
        VariblesGlobal::_Canvas = h.Find("Canvas");
        h.Step(1);
    }
    // A panel of this JSON, created as a template would be.
    engine::GameObject* Make(const std::string& json) {
        // The counter gives each call a path of its own, Test/Panel0, then Test/Panel1, so two
        // panels made in one test never share a template file.
        const std::string path = "Test/Panel" + std::to_string(made_++);
        root.dir.Write("templates/" + path + ".json", json);
        return h.world().Instantiate(path);
    }
    // A null object or one without a Text yields a marker string, so a missing label fails as a
    // text mismatch and not as a null access.
    static std::string TextOf(engine::GameObject* object) {
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text>";
    }

    // Members are built in this order and destroyed in reverse. The harness takes its options from
    // root, so root has to come first and outlive it.
    testsupport::MenuRoot root;
    gametest::GameHarness h{root.options()};
    CountingAds ads;
    int made_ = 0;
};

TEST_F(WinPanels, PanelWinTakesItsWordsFromTheTablesWhenCreated) {
    LoadChapter();
    // No frame is stepped before the checks, so the three words must already be set while the
    // panel is being instantiated.
    engine::GameObject* panel = h.world().Instantiate("UI/PanelWin", h.Find("Canvas"));
    ASSERT_NE(panel, nullptr);
    auto* win = panel->GetComponent<PanelWin>();
    EXPECT_EQ(win->_TextWin.Get()->text, "GEWONNEN!");
    EXPECT_EQ(win->_TextMain.Get()->text, "HAUPTMENÜ");
    EXPECT_EQ(win->_TextRate.Get()->text, "BEWERTEN!");
}

TEST_F(WinPanels, CanvasFinish3SetsItsThreeLabelsWhenTheSceneStarts) {
    LoadChapter();
    engine::GameObject* panel = Make(R"({"name":"CanvasFinish3","components":[{"type":"CanvasFinish3"}]})");
    // TextRate is the one label wired by hand. TextMain and FinishText are not, so the component
    // has to find them in the scene itself when the next frame starts it.
    panel->GetComponent<CanvasFinish3>()->TextRate = h.Find("TextRate")->GetComponent<engine::Text>();
    ASSERT_NE(panel, nullptr);
    h.Step(1);
    EXPECT_EQ(TextOf(h.Find("TextRate")), "BEWERTEN!");
    EXPECT_EQ(TextOf(h.Find("TextMain")), "HAUPTMENÜ");
    EXPECT_EQ(TextOf(h.Find("FinishText")), "GEWONNEN!");
}

TEST_F(WinPanels, TheBotWinScreenAsksForAnAdAfterASecondAndOffersCloseAfterThree) {
    LoadChapter();
    engine::GameObject* screen = h.world().Instantiate("E/UI/CanvasWinWindows");
    ASSERT_NE(screen, nullptr);
    engine::GameObject* close = screen->GetComponent<CanvasWinWindows>()->_Button.Get();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());

    // The steps add up to 0.9, 1.1, 2.9 and 3.1 seconds, which brackets the ad request at one
    // second and the close button at three with a tenth on either side.
    h.StepSeconds(0.9);
    EXPECT_EQ(ads.inters, 0);
    h.StepSeconds(0.2);
    EXPECT_EQ(ads.inters, 1);
    h.StepSeconds(1.8);
    EXPECT_FALSE(close->activeSelf());
    h.StepSeconds(0.2);
    EXPECT_TRUE(close->activeSelf());
    // Still one request after 3.1 seconds: the ad is asked for once and not repeated when the
    // button appears.
    EXPECT_EQ(ads.inters, 1);
}

TEST_F(WinPanels, TheBotWinScreenShowsTheRunningTimeNotTheChaptersAndFreesTheCursor) {
    LoadChapter();
    // The program has been running 1 h 2 min 5 s when the chapter is won.
    h.world().time().time = 3725.4;
    auto* input = h.world().system<engine::Input>();
    ASSERT_NE(input, nullptr);
    // The cursor starts locked and hidden, as in play, so the checks below pass only if the screen
    // itself changes both.
    input->SetCursorLocked(true);
    input->SetCursorVisible(false);

    engine::GameObject* screen = h.world().Instantiate("E/UI/CanvasWinWindows");
    ASSERT_NE(screen, nullptr);
    // The label is the table's entry 38, a space and the formatted time: 3725.4 loses its fraction
    // and becomes 01:02:05. It is read before any frame runs, so later steps cannot shift the
    // value.
    EXPECT_EQ(screen->GetComponent<CanvasWinWindows>()->textTime.Get()->text, "Spielzeit 01:02:05");
    h.Step(1);
    EXPECT_FALSE(input->cursorLocked());
    EXPECT_TRUE(input->cursorVisible());
}

TEST_F(WinPanels, ScreensWithoutAnAdFacadeStillOfferClose) {
    // SetUp has installed the facade, so it is taken away again before the screen exists. The 3.1
    // seconds below run past the moment of the ad request, which must not stop the close button.
    ADSTarnwick::instance = nullptr;
    LoadChapter();
    engine::GameObject* screen = h.world().Instantiate("E/UI/CanvasWinWindows");
    h.StepSeconds(3.1);
    EXPECT_TRUE(screen->GetComponent<CanvasWinWindows>()->_Button.Get()->activeSelf());
}

// ---------------------------------------------------------------- back to the menu

struct ReturnCase {
    const char* name;
    const char* panel;      // a template path, or the JSON of a panel object
    const char* press;      // the button handler
    const char* overlay;    // the loading overlay it puts up
    const char* under;      // where the overlay goes; empty: a canvas of its own
    const char* sound;      // a sound it plays as well; empty: none
    // Zero means the menu is loaded by the very next frame, and the test then skips the check just
    // before the deadline.
    double seconds;         // until "main" is loaded
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

// WinPanels is already a full fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second ::testing::Test base.
class MenuReturn : public WinPanels, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(MenuReturn, PutsUpTheOverlayThenLoadsTheMenuOnTime) {
    const ReturnCase& c = GetParam();
    LoadChapter();
    // The published HUD canvas is not the object named "Canvas": each panel must pick the right one.
    VariblesGlobal::_Canvas = h.Find("HUD");
    // A leading brace marks JSON, which becomes a template without a parent. Anything else is a
    // template path and is created under "Canvas".
    engine::GameObject* panel = c.panel[0] == '{' ? Make(c.panel) : h.world().Instantiate(c.panel, h.Find("Canvas"));
    ASSERT_NE(panel, nullptr);
    h.Step(1);
    // The handler is looked up by name on each component's type, so components that do not have
    // it, such as layout or drawing ones, are passed over.
    for (const auto& component : panel->components())
        if (engine::FindOperation(component->type(), c.press)) engine::CallOperation(*component, c.press);

    ASSERT_EQ(h.CreatedCount(c.overlay), 1u);
    engine::GameObject* overlay = nullptr;
    for (const auto& made : h.created())
        if (made.path == c.overlay) overlay = made.object.Get();
    ASSERT_NE(overlay, nullptr);
    const std::string under = *c.under ? c.under : "";
    // An overlay without a parent counts as the empty name, which is how the CanvasWinWindows case
    // expects a canvas of its own.
    EXPECT_EQ(overlay->transform().parent() ? overlay->transform().parent()->gameObject().name() : "", under);
    if (std::string(c.overlay) == "UI/PanelLoad" && under == "Canvas") {
        EXPECT_EQ(overlay->name(), "PanelLoad");
    }
    EXPECT_EQ(h.CreatedCount("E/Sounds/UI/click"), *c.sound ? 1u : 0u);

    if (c.seconds > 0.0) {
        // The load is pinned to a tenth of a second: for 0.2 the chapter is still active at 0.15
        // and the menu is there at 0.25.
        h.StepSeconds(c.seconds - 0.05);
        EXPECT_EQ(h.world().activeSceneName(), "chapter");
        h.StepSeconds(0.1);
    } else {
        h.Step(1);
    }
    EXPECT_EQ(h.world().activeSceneName(), "main");
    // The chapter's JSON has no MenuBackdrop, so finding one shows that the scene's objects
    // changed and not just its name.
    EXPECT_NE(h.Find("MenuBackdrop"), nullptr);
}

// PanelWin is the case that puts its overlay under the published canvas, here "HUD". The three
// finish panels use the object named "Canvas" whatever is published, and CanvasWinWindows brings a
// canvas of its own.
INSTANTIATE_TEST_SUITE_P(
    Panels, MenuReturn,
    ::testing::Values(
        ReturnCase{"PanelWin", "UI/PanelWin", "_MainMenu", "UI/PanelLoad", "HUD", "", 0.2},
        ReturnCase{"CanvasWinWindows", "E/UI/CanvasWinWindows", "_Close", "E/UI/CanvasLoading", "", "E/Sounds/UI/click", 1.0},
        ReturnCase{"CanvasFinish3", R"({"name":"Finish","components":[{"type":"CanvasFinish3"}]})", "ButtonMainMenu",
                   "UI/PanelLoad", "Canvas", "", 0.0},
        ReturnCase{"FinishUi", R"({"name":"Finish","components":[{"type":"FinishUi"}]})", "ButtonMainMenu",
                   "UI/PanelLoad", "Canvas", "", 0.0},
        ReturnCase{"Game2FinishPromo", R"({"name":"Finish","components":[{"type":"Game2FinishPromo"}]})", "ButtonMainMenu",
                   "UI/PanelLoad", "Canvas", "", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- rating

class RateButton : public WinPanels, public ::testing::WithParamInterface<const char*> {};

TEST_P(RateButton, OpensTheConfiguredStorePage) {
    // Load answers with an error text, so the empty string means the configuration was read.
    ASSERT_EQ(GameConfig::Load(OLDHOUSE_CONTENT_DIR), "");
    std::vector<std::string> opened;
    // The launcher records the command's arguments and reports success, so no browser is started
    // by the test.
    engine::Application::SetUrlLauncher([&](const std::vector<std::string>& argv) {
        opened.insert(opened.end(), argv.begin(), argv.end());
        return true;
    });
    LoadChapter();
    const std::string type = GetParam();
    engine::GameObject* panel = Make(R"({"name":"Panel","components":[{"type":")" + type + R"("}]})");
    ASSERT_NE(panel, nullptr);
    // The handler is called without a frame in between. PanelWin names it with a leading
    // underscore, the other three panels without.
    engine::CallOperation(*panel->components().front(), type == "PanelWin" ? "_RateGame" : "RateGame");
    const std::string& store = GameConfig::Get(GameConfig::Address::StorePage);
    ASSERT_FALSE(store.empty());
    // The address may stand at any position, because the arguments can also hold the name of the
    // program that opens it.
    EXPECT_NE(std::find(opened.begin(), opened.end(), store), opened.end());
}

INSTANTIATE_TEST_SUITE_P(Panels, RateButton, ::testing::Values("PanelWin", "CanvasFinish3", "FinishUi", "Game2FinishPromo"));

}  // namespace
}  // namespace game
