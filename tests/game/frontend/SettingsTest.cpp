// The settings panel: the sensitivity steps with their floor and ceiling, the
// pause it holds while open, the cursor it frees and gives back, and the way
// back to the main menu from a chapter and from the menu itself.
#include "FrontendStage.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiActions.h"
#include "game/frontend/PanelSetup.h"
#include "game/items/HudButtons.h"
#include "game/text/VariblesGlobalText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace game {
namespace {

// ---------------------------------------------------------------- the steps

struct StepCase {
    // The sensitivity before the press, the button pressed (true for plus) and the value expected
    // after it.
    float from;
    bool plus;
    float to;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.from << (c.plus ? " +" : " -"); }
};

class SensitivitySteps : public ::testing::TestWithParam<StepCase> {};

// The step functions are called directly, without a scene, so the arithmetic is tested apart from
// the panel.
TEST_P(SensitivitySteps, LandOnTheHundredths) {
    const StepCase& c = GetParam();
    EXPECT_FLOAT_EQ(c.plus ? sensitivity::Plus(c.from) : sensitivity::Minus(c.from), c.to);
}

// The grid is 0.05 wide and results are rounded to hundredths: 0.333 + 0.05 = 0.383 becomes 0.38.
// From 2 upwards plus jumps to 3, but minus takes ordinary steps on the way down, 3 to 2.95.
INSTANTIATE_TEST_SUITE_P(Settings, SensitivitySteps,
                         ::testing::Values(StepCase{0.7f, true, 0.75f}, StepCase{0.7f, false, 0.65f},
                                           StepCase{0.1f, false, 0.05f},
                                           StepCase{0.05f, false, 0.05f},  // the floor holds
                                           StepCase{0.05f, true, 0.1f}, StepCase{1.95f, true, 2.f},
                                           StepCase{2.f, true, 3.f},  // past 2: straight to the ceiling
                                           StepCase{3.f, true, 3.f}, StepCase{3.f, false, 2.95f},
                                           StepCase{0.333f, true, 0.38f}));  // kept at two decimals

TEST(SensitivityStepsInARow, NeverDriftOffTheGrid) {
    float value = sensitivity::kFloor;
    // 0.05 + 39 × 0.05 = 2. The comparison is exact because each step is rounded; an error left to
    // build up would show in the value and in its text.
    for (int i = 0; i < 39; ++i) value = sensitivity::Plus(value);
    EXPECT_EQ(value, 2.f) << "39 steps of 0.05 from 0.05 are exactly 2";
    EXPECT_EQ(sensitivity::Text(value), "2");
    // Thirty-nine presses would reach the floor again; the remaining 61 push against it and must
    // not move the value.
    for (int i = 0; i < 100; ++i) value = sensitivity::Minus(value);
    EXPECT_EQ(value, sensitivity::kFloor);
}

// Trailing zeros and a bare decimal point are dropped: 0.7 is not shown as 0.70, nor 3 as 3.0.
TEST(SensitivityText, ShowsAsFewDecimalsAsTheValueNeeds) {
    const std::pair<float, const char*> cases[] = {{0.7f, "0.7"}, {0.75f, "0.75"}, {0.05f, "0.05"}, {3.f, "3"}, {1.f, "1"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(sensitivity::Text(value), text) << value;
}

// ---------------------------------------------------------------- the panel

class SettingsPanel : public frontrig::Stage {
protected:
    // The chapter HUD alone, its settings button included.
    void Open(const char* device, const std::string& sceneName = "game") {
        // The device and the labels are set before the HUD loads, so that the panel opened below
        // finds them in place.
        VariblesGlobal::_Device = device;
        VariblesGlobalText::Text24 = "Sensitivity";
        VariblesGlobalText::Text31 = "MAIN MENU";
        Load(R"({"template": "UI/HUD"})", sceneName);
        // The cursor is captured and hidden, as in play, so a test can see the panel free it.
        input().SetCursorLocked(true);
        input().SetCursorVisible(false);
        // Calls the button's handler directly rather than clicking, so opening works alike for
        // both devices.
        h_->Find("IcoSetup")->GetComponent<IcoSetup>()->ShowSetup();
        h_->Step(2);
        ASSERT_NE(panel(), nullptr);
    }
    engine::GameObject* panel() const { return h_->Find("Canvas/PanelSetup"); }
    engine::Input& input() { return *world().system<engine::Input>(); }
    float timeScale() { return world().time().timeScale; }
    std::string Shown(std::string_view name) { return engine::TextOf(world(), name); }
    // The added step lets the click's consequences happen before the caller checks them. It works
    // while paused, since stepping does not depend on the time scale.
    void Click(std::string_view button) {
        ASSERT_TRUE(engine::ClickButton(world(), button)) << button;
        h_->Step();
    }
};

TEST_F(SettingsPanel, PausesAndShowsItsLabelsAndTheValue) {
    // Set before opening, because the value must be shown as soon as the panel appears.
    VariblesGlobal::Sensitivity = 1.25f;
    Open("desktop");
    EXPECT_EQ(timeScale(), 0.f);
    EXPECT_EQ(Shown("TextTitleSens"), "Sensitivity");
    EXPECT_EQ(Shown("MainMenuText"), "MAIN MENU");
    EXPECT_EQ(Shown("TextSensitivity"), "1.25");
    EXPECT_FALSE(input().cursorLocked()) << "the panel frees the cursor";
    EXPECT_TRUE(input().cursorVisible());
}

TEST_F(SettingsPanel, ItsButtonsStepTheSensitivityWhilePaused) {
    Open("mobile");
    Click("ButtonSensPlus");
    Click("ButtonSensPlus");
    // Two steps from the starting 0.7 give 0.8. Twenty steps down would lead to -0.2, so the later
    // ones meet the floor at 0.05.
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.8f);
    EXPECT_EQ(Shown("TextSensitivity"), "0.8");
    for (int i = 0; i < 20; ++i) Click("ButtonSensMinus");
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 0.05f);
    EXPECT_EQ(Shown("TextSensitivity"), "0.05");
    EXPECT_EQ(timeScale(), 0.f);
}

struct CloseCase {
    const char* device;
    // Whether closing must capture the cursor again; visibility is expected to be the opposite.
    bool cursorCaptured;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.device; }
};

class SettingsClose : public SettingsPanel, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SettingsClose, ResumesAndGivesTheCursorBackOnlyOnTheDesktop) {
    Open(GetParam().device);
    Click("ButtonClose");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(input().cursorLocked(), GetParam().cursorCaptured);
    EXPECT_EQ(input().cursorVisible(), !GetParam().cursorCaptured);
    // Closing must also make the button forget the old panel, or it would take it for still open
    // and refuse.
    h_->Find("IcoSetup")->GetComponent<IcoSetup>()->ShowSetup();
    h_->Step();
    EXPECT_NE(panel(), nullptr) << "a closed panel opens again";
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsClose,
                         ::testing::Values(CloseCase{"desktop", true}, CloseCase{"mobile", false}));

// The panel is open already when the key and the button arrive in the same frame. Neither may
// create another one, so the count stays at 1 from the first opening.
TEST_F(SettingsPanel, OpensOnceForTheKeyAndTheButtonTogether) {
    Open("desktop");
    input().PostKey(engine::Key::P, true);
    h_->Find("IcoSetup")->GetComponent<IcoSetup>()->ShowSetup();
    h_->Step();
    input().PostKey(engine::Key::P, false);
    h_->Step();
    EXPECT_EQ(h_->CreatedCount(PanelTemplate("desktop")), 1u);
}

TEST_F(SettingsPanel, MainMenuFromAChapterResumesAndLoadsTheMenu) {
    Open("desktop");
    Click("ButtonMainMenu");
    EXPECT_EQ(timeScale(), 1.f) << "the menu must not start frozen";
    // The loading panel shows that the scene change was really started, and MenuStandIn, found
    // below, that the menu scene arrived.
    EXPECT_EQ(h_->CreatedCount("UI/PanelLoad"), 1u);
    EXPECT_EQ(scene(), "main");
    EXPECT_NE(h_->Find("MenuStandIn"), nullptr);
    EXPECT_FALSE(input().cursorLocked()) << "the menu is played with the pointer";
}

TEST_F(SettingsPanel, MainMenuInTheMenuOnlyCloses) {
    // With the scene named "main" the same button has nowhere to go, so it must act as a plain
    // close.
    Open("desktop", "main");
    Click("ButtonMainMenu");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(h_->CreatedCount("UI/PanelLoad"), 0u);
    EXPECT_EQ(h_->Find("MenuStandIn"), nullptr) << "the menu was not loaded again";
}

// On the main menu the cursor was free when the panel opened; captured on
// closing, no menu button would answer the mouse again.
TEST_F(SettingsPanel, ClosingOnTheMenuLeavesTheCursorFree) {
    VariblesGlobal::_Device = "desktop";
    Load(R"({"template": "UI/HUD"})", "main");
    // Free before the panel opens: this is the state that closing has to restore, in contrast to
    // the captured cursor set by Open.
    input().SetCursorLocked(false);
    h_->Find("IcoSetup")->GetComponent<IcoSetup>()->ShowSetup();
    h_->Step(2);
    for (const char* close : {"ButtonClose", "ButtonMainMenu"}) {
        // The first round uses the panel opened above; the second has to open it again, because
        // the first button closed it.
        if (!panel()) {
            h_->Find("IcoSetup")->GetComponent<IcoSetup>()->ShowSetup();
            h_->Step(2);
        }
        Click(close);
        EXPECT_EQ(panel(), nullptr) << close;
        EXPECT_FALSE(input().cursorLocked()) << close;
        EXPECT_TRUE(input().cursorVisible()) << close;
    }
}

TEST_F(SettingsPanel, GoingWithItsSceneLeavesTheGameRunning) {
    Open("mobile");
    // The scene changes with the panel still open and no button pressed, so the panel has to give
    // the pause back as it is removed.
    world().LoadScene("main");
    h_->Step();
    EXPECT_EQ(timeScale(), 1.f);
}

}  // namespace
}  // namespace game
