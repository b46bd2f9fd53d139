// What each menu screen does on its own: the main menu's intro and reset, the
// Telegram button, the mode ticks of "pregame" and the Nightmare set-up of a
// chapter.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// Drives menu scenes through a game harness and reads the result back from the objects, the texts
// and the VariblesGlobal statics. A test first sets the statics its visit depends on, then Open
// loads the scene and runs one step, so start-up code has already acted on them when the checks
// begin. The fixtures derived from it repeat one scenario for a list of languages, link buttons or
// game modes. The Nightmare tests load a small JSON chapter into a harness of their own instead
// and use the fixture only for its set-up.
class MenuScreens : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it: the step is skipped,
    // the failure is recorded and the calling test runs on.
    void Open(const char* scene) {
        ASSERT_TRUE(Loaded(h_.LoadScene(scene))) << scene;
        h_.Step();
    }
    // A name that Find cannot see reads as not shown, whether the object is switched off or gone.
    // Tests that need real removal ask FindAny instead.
    bool Shown(const char* name) { return h_.Find(name) != nullptr; }
    // The object must exist, since the pointer is used unchecked. FindAny is used so that the
    // position can be read whatever the object's active state.
    float X(const char* name) { return h_.FindAny(name)->transform().localPosition().x; }

    gametest::GameHarness h_;
};

// ---------------------------------------------------------------- main menu

TEST_F(MenuScreens, FirstVisitShowsTheSecondPanelOnlyAfterTheIntro) {
    Open("main");
    EXPECT_FALSE(Shown("Panel2"));
    EXPECT_TRUE(Shown("ButtonStart"));
    // The grandfather comes first, from a quarter screen to the left; the
    // grandmother waits for him.
    const float pa = X("ImageBG_grandpa"), ma = X("ImageBG_granny");
    // Open has already run one step, so he may have moved a little from his starting place; the
    // tolerance of 4 allows for that.
    EXPECT_NEAR(pa, -320.f, 4.f);
    h_.StepSeconds(0.5);
    EXPECT_GT(X("ImageBG_grandpa"), pa);
    // Exact equality is right here: after half a second he is still on his 1.5 s way, so her
    // position must not have been touched at all.
    EXPECT_FLOAT_EQ(X("ImageBG_granny"), ma);
    // Grandfather 1.5 s, grandmother 3 s, dog 3.4 s: all in by 7.9 s; 3 s more.
    h_.StepSeconds(7.5);
    // 8.0 s have passed since Open (0.5 + 7.5), just after the last arrival at 1.5 + 3 + 3.4 = 7.9
    // s.
    EXPECT_GE(X("ImageBG_granny"), 0.f);
    EXPECT_FALSE(Shown("Panel2"));
    // The panel is due at 7.9 + 3 = 10.9 s. This step ends at 10.7 s, still too early, and the
    // next one at 11.0 s, just past it, so the two checks hold the delay within 0.3 s.
    h_.StepSeconds(2.7);
    EXPECT_FALSE(Shown("Panel2"));
    h_.StepSeconds(0.3);
    EXPECT_TRUE(Shown("Panel2"));
    EXPECT_GE(X("ImageBG_granny"), 0.f);
    EXPECT_GE(h_.Find("GermanDog")->transform().localPosition().y, 0.f);
    // The finished intro leaves the count at 1, which is the value the next test uses to stand for
    // a later visit.
    EXPECT_EQ(VariblesGlobal::MainMenuLoadCols, 1);
}

TEST_F(MenuScreens, LaterVisitsKeepTheSecondPanel) {
    // A count of 1 marks the intro as already played, so the panel must be there after the first
    // step without any waiting.
    VariblesGlobal::MainMenuLoadCols = 1;
    Open("main");
    EXPECT_TRUE(Shown("Panel2"));
}

TEST_F(MenuScreens, ReturningClearsTheHandAndContinueButKeepsTheChoices) {
    // All six values differ from an empty hand and an untouched choice, so both a missed clearing
    // and a wrong clearing would show.
    VariblesGlobal::SelectObject = "KeyRed";
    VariblesGlobal::SelectObjectOld = "Hammer";
    VariblesGlobal::GameContinue = true;
    VariblesGlobal::GameMode = 2;
    VariblesGlobal::GameModeNightmare = 1;
    VariblesGlobal::GameModeHelloween = 1;
    Open("main");
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    EXPECT_EQ(VariblesGlobal::SelectObjectOld, "");
    EXPECT_FALSE(VariblesGlobal::GameContinue);
    // The mode and both extra switches are the player's choices and must survive the trip through
    // the menu.
    EXPECT_EQ(VariblesGlobal::GameMode, 2);
    EXPECT_EQ(VariblesGlobal::GameModeNightmare, 1);
    EXPECT_EQ(VariblesGlobal::GameModeHelloween, 1);
    // The labels are compared with the text statics rather than with fixed words, so the check
    // does not depend on the language in force.
    EXPECT_EQ(engine::TextOf(h_.world(), "TextStart"), VariblesGlobalText::Text25);
    EXPECT_EQ(engine::TextOf(h_.world(), "TextSetting"), VariblesGlobalText::Text26);
    EXPECT_EQ(engine::TextOf(h_.world(), "TextVersion"), engine::Application::version());
}

TEST_F(MenuScreens, ExitQuits) {
    VariblesGlobal::MainMenuLoadCols = 1;
    Open("main");
    // The click only raises the quit request; the test process goes on and can read the flag
    // afterwards.
    ASSERT_TRUE(engine::ClickButton(h_.world(), "ButtonExit"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

struct LanguageCase {
    const char* language;
    // Whether the button is expected to exist at all on a device with this language.
    bool telegram;
    // Found by GoogleTest through its argument type, so a failing case is reported by its language
    // and not as raw bytes.
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }
};

class TelegramButton : public MenuScreens, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TelegramButton, StaysOnlyOnRussianDevices) {
    // The language has to be overridden before Open, because the button's fate is settled by the
    // end of the first step.
    engine::Application::OverrideSystemLanguage(GetParam().language);
    VariblesGlobal::MainMenuLoadCols = 1;
    Open("main");
    // FindAny makes this stricter than Shown: on other languages the button must be gone from the
    // world, not merely switched off.
    EXPECT_EQ(h_.FindAny("ButtonTelegram") != nullptr, GetParam().telegram);
    // A neighbouring link button stays in every case, which shows that the language affects the
    // Telegram button and not the whole row.
    EXPECT_TRUE(Shown("ButtonYoutube"));
}

// Ukrainian and Unknown are the near misses: neither a related language nor an unrecognised one
// may count as Russian.
INSTANTIATE_TEST_SUITE_P(Languages, TelegramButton,
                         ::testing::Values(LanguageCase{"Russian", true}, LanguageCase{"English", false},
                                           LanguageCase{"Ukrainian", false}, LanguageCase{"Unknown", false}));

struct LinkCase {
    const char* button;
    GameConfig::Address address;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.button; }
};

class MenuLink : public MenuScreens, public ::testing::WithParamInterface<LinkCase> {
protected:
    // The launcher set by the test holds a reference to a local string that is dead by now, so it
    // must be removed before anything else can open an address. The loaded configuration is static
    // too and would leak into later tests.
    void TearDown() override {
        engine::Application::SetUrlLauncher(nullptr);
        GameConfig::Clear();
        MenuScreens::TearDown();
    }
};

TEST_P(MenuLink, OpensItsOwnAddress) {
    ASSERT_EQ(GameConfig::Load(OLDHOUSE_TEST_DATA), "");
    std::string opened;
    // Stands in for the system's launcher: it keeps the last argument, which is the address, and
    // reports success without starting anything.
    engine::Application::SetUrlLauncher([&](const std::vector<std::string>& argv) {
        opened = argv.back();
        return true;
    });
    engine::Application::OverrideSystemLanguage("Russian");  // keeps the Telegram button
    VariblesGlobal::MainMenuLoadCols = 1;
    Open("main");
    ASSERT_TRUE(engine::ClickButton(h_.world(), GetParam().button));
    EXPECT_EQ(opened, GameConfig::Get(GetParam().address));
    // Without this, a missing address would pass, as an empty result equals an empty expectation.
    EXPECT_FALSE(opened.empty());
}

using Address = GameConfig::Address;
// Each button is paired with its own address, so two links swapped in the menu would fail both of
// their cases.
INSTANTIATE_TEST_SUITE_P(Links, MenuLink,
                         ::testing::Values(LinkCase{"ButtonRate", Address::StorePage},
                                           LinkCase{"ButtonMoreGames", Address::DeveloperPage},
                                           LinkCase{"ButtonDiscord", Address::Discord},
                                           LinkCase{"ButtonTikTok", Address::TikTok},
                                           LinkCase{"ButtonYoutube", Address::YouTube},
                                           LinkCase{"ButtonTelegram", Address::Telegram},
                                           LinkCase{"ButtonInstagram", Address::Instagram}));

// ---------------------------------------------------------------- pregame

struct ModeCase {
    // The row is what the player presses; the tick is drawn by a separate object, named in box.
    const char* row;
    const char* box;
    int mode;
    // A pointer, because the test body assigns the texts long after these parameters are built; a
    // copied string would hold the earlier value.
    const std::string* description;
    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.box; }
};

class PregameMode : public MenuScreens, public ::testing::WithParamInterface<ModeCase> {
protected:
    // The tick state is read from the sprite name of the box, so the box must exist and carry an
    // Image.
    std::string Picture(const char* box) {
        return h_.Find(box)->GetComponent<engine::Image>()->sprite;
    }
};

TEST_P(PregameMode, TicksOneBoxSetsTheModeAndDescribesIt) {
    // Four different texts make a description taken from the wrong mode visible. They are set
    // before Open so that the scene starts with them.
    VariblesGlobalText::Text40 = "ghost text";
    VariblesGlobalText::Text56 = "easy text";
    VariblesGlobalText::Text41 = "classic text";
    VariblesGlobalText::Text42 = "hard text";
    Open("pregame");
    ASSERT_TRUE(engine::ClickButton(h_.world(), GetParam().row));
    EXPECT_EQ(VariblesGlobal::GameMode, GetParam().mode);
    // All four boxes are checked, not just the chosen one: the screen opens on Classic, so its
    // tick must go out when another row is pressed.
    for (const char* box : {"Ghost", "Easy", "Classic", "Hard"})
        EXPECT_EQ(Picture(box), box == std::string(GetParam().box) ? "UI/CheckOn.png" : "UI/CheckOff.png") << box;
    EXPECT_EQ(engine::TextOf(h_.world(), "TextDesc"), *GetParam().description);
}

// The mode numbers do not follow the order of the rows: Easy is 3, while Classic is 1 and Hard is
// 2.
INSTANTIATE_TEST_SUITE_P(Modes, PregameMode,
                         ::testing::Values(ModeCase{"RowGhost", "Ghost", 0, &VariblesGlobalText::Text40},
                                           ModeCase{"RowEasy", "Easy", 3, &VariblesGlobalText::Text56},
                                           ModeCase{"RowClassic", "Classic", 1, &VariblesGlobalText::Text41},
                                           ModeCase{"RowHard", "Hard", 2, &VariblesGlobalText::Text42}));

TEST_F(MenuScreens, PregameAlwaysOpensOnClassic) {
    // Mode 1 is left out because it would prove nothing. The same harness loads the scene again
    // each time, as on repeated visits.
    for (int before : {0, 2, 3}) {
        VariblesGlobal::GameMode = before;
        Open("pregame");
        EXPECT_EQ(VariblesGlobal::GameMode, 1) << "after mode " << before;
        EXPECT_EQ(engine::TextOf(h_.world(), "TextDesc"), VariblesGlobalText::Text41);
        EXPECT_EQ(engine::TextOf(h_.world(), "TextTitle"), VariblesGlobalText::Text43);
        EXPECT_EQ(engine::TextOf(h_.world(), "TextHard"), VariblesGlobalText::Text39);
    }
}

// ---------------------------------------------------------------- Nightmare set-up

constexpr const char* kChapter = R"({ "objects": [
  { "name": "Skull1" }, { "name": "Skull2" }, { "name": "Skull3" }, { "name": "Skull4" },
  { "name": "A1", "position": [1, 0, 0] }, { "name": "A2", "position": [2, 0, 0] },
  { "name": "B1", "position": [0, 1, 0] }, { "name": "B2", "position": [0, 2, 0] },
  { "name": "C1", "position": [0, 0, 1] },
  { "name": "D1", "position": [4, 4, 0] }, { "name": "D2", "position": [5, 5, 0] },
  { "name": "D3", "position": [6, 6, 0] },
  { "name": "Boat" }, { "name": "Gate" },
  { "name": "SpawnMa", "position": [10, 0, 0] }, { "name": "SpawnPa", "position": [-10, 0, 0] },
  { "name": "Nightmare", "components": [ { "type": "LoadNightmare",
      "_SkullKristrajS": ["Skull1", "Skull2", "Skull3", "Skull4"],
      "_SkullsPoint1": ["A1", "A2"], "_SkullsPoint2": ["B1", "B2"], "_SkullsPoint3": ["C1"],
      "_SkullsPoint4": ["D1", "D2", "D3"],
      "_DestroyFinalObjects": ["Boat", "Gate"], "_SpawnGrands": ["SpawnMa", "SpawnPa"] } ] }
] })";

// The spots differ in number from skull to skull and all have different positions, so a skull
// taking another one's spot cannot pass.
TEST_F(MenuScreens, NightmareModePutsEachSkullOnOneOfItsOwnSpots) {
    const std::vector<std::vector<const char*>> spots{{"A1", "A2"}, {"B1", "B2"}, {"C1"}, {"D1", "D2", "D3"}};
    for (uint64_t seed : {1, 2, 3, 4}) {
        // A fresh harness for each seed gives each round its own random choice and an untouched
        // chapter.
        gametest::GameHarness h({.seed = seed});
        VariblesGlobal::GameModeNightmare = 1;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(kChapter)));
        h.Step();
        // Skulls are named from 1 while k starts at 0: k = 3 looks up Skull4 and compares it with
        // D1, D2 and D3.
        for (size_t k = 0; k < spots.size(); ++k) {
            const auto at = h.Find("Skull" + std::to_string(k + 1))->transform().position();
            bool onOwnSpot = false;
            for (const char* spot : spots[k]) onOwnSpot |= at == h.Find(spot)->transform().position();
            EXPECT_TRUE(onOwnSpot) << "skull " << k + 1 << ", seed " << seed;
        }
        // The objects listed as final must be gone in this mode.
        EXPECT_EQ(h.Find("Boat"), nullptr);
        EXPECT_EQ(h.Find("Gate"), nullptr);
        const auto& fog = h.world().system<engine::RenderSettings>()->fog;
        EXPECT_TRUE(fog.enabled);
        EXPECT_FLOAT_EQ(fog.start, 5.f);
        EXPECT_FLOAT_EQ(fog.end, 12.f);
        // The set-up object itself stays in Nightmare mode; the next test shows that it removes
        // itself otherwise.
        EXPECT_NE(h.Find("Nightmare"), nullptr);
    }
}

TEST_F(MenuScreens, OrdinaryModeRemovesTheSkullsAndItself) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(kChapter)));
    // Two steps leave time for the removals to take effect before the names are looked up.
    h.Step(2);
    for (const char* gone : {"Skull1", "Skull2", "Skull3", "Skull4", "Nightmare"}) EXPECT_EQ(h.FindAny(gone), nullptr) << gone;
    // The final objects belong to the ordinary game and must survive there, and its fog stays off.
    EXPECT_NE(h.Find("Boat"), nullptr);
    EXPECT_FALSE(h.world().system<engine::RenderSettings>()->fog.enabled);
}

}  // namespace
}  // namespace game
