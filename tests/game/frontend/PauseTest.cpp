// The desktop pause over a chapter's HUD: Escape opens and closes it, the world
// and the look stand still while it is open, the settings open over it and
// close back to it, and a phone has none.
#include "FrontendStage.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiActions.h"
#include "game/frontend/PauseMenu.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Plays the pause against a HUD loaded on its own, by posting keyboard, gamepad and focus events
// and stepping the harness so that they are handled. Play must come first: it sets the device,
// loads the HUD and captures the cursor, so that freeing it can be observed. The tests then
// compare three things that have to agree: which panel exists, the time scale, and the cursor
// state. Panels are looked up afresh on each call, since closing one removes it.
class Pause : public frontrig::Stage {
protected:
    // A chapter being played: the HUD, the cursor captured for looking.
    void Play(const char* device = "desktop") {
        // The device is chosen before the HUD loads, so its objects start with the right one.
        VariblesGlobal::_Device = device;
        Load(R"({"template": "UI/HUD"})");
        input().SetCursorLocked(true);
        input().SetCursorVisible(false);
        h_->Step();
    }
    // Press and release fall in separate steps, so each is handled in a frame of its own, as with
    // a real key.
    void Tap(engine::Key key) {
        input().PostKey(key, true);
        h_->Step();
        input().PostKey(key, false);
        h_->Step();
    }
    engine::GameObject* pausePanel() const { return h_->Find("Canvas/PanelPause"); }
    engine::GameObject* settingsPanel() const { return h_->Find("Canvas/PanelSetup"); }
    engine::Input& input() { return *world().system<engine::Input>(); }
    float timeScale() { return world().time().timeScale; }
};

TEST_F(Pause, EscapeOpensThePanelStopsTheWorldAndFreesTheCursorAndAgainResumes) {
    Play();
    Tap(engine::Key::Escape);
    ASSERT_NE(pausePanel(), nullptr);
    EXPECT_EQ(timeScale(), 0.f);
    // With a scale of 0 nothing is added to the clock, so thirty steps later it must be exactly
    // equal, not just close.
    const double before = world().time().time;
    h_->Step(30);
    EXPECT_EQ(world().time().time, before) << "game time stands still";
    EXPECT_FALSE(input().cursorLocked());
    EXPECT_TRUE(input().cursorVisible());

    Tap(engine::Key::Escape);
    EXPECT_EQ(pausePanel(), nullptr);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_TRUE(input().cursorLocked()) << "back to looking around";
    h_->Step(10);
    EXPECT_TRUE(input().cursorLocked()) << "Escape's release must not free it again";
}

TEST_F(Pause, TheGamepadStartTogglesIt) {
    Play();
    // The pad is announced first, so that its button has a connected device behind it.
    input().PostGamepadConnected(true);
    // The first press must open the panel and the second close it; the loop value is the expected
    // state after each.
    for (bool open : {true, false}) {
        input().PostGamepadButton(engine::GamepadButton::Start, true);
        h_->Step();
        input().PostGamepadButton(engine::GamepadButton::Start, false);
        h_->Step();
        EXPECT_EQ(pausePanel() != nullptr, open);
    }
}

TEST_F(Pause, SettingsOpenOverItAndEscapeClosesThemBackToThePause) {
    Play();
    Tap(engine::Key::Escape);
    ASSERT_TRUE(engine::ClickButton(world(), "ButtonSettings"));
    h_->Step();
    ASSERT_NE(settingsPanel(), nullptr);
    Tap(engine::Key::Escape);
    EXPECT_EQ(settingsPanel(), nullptr);
    EXPECT_NE(pausePanel(), nullptr) << "one Escape, one layer";
    EXPECT_EQ(timeScale(), 0.f) << "closing the settings must not resume under the pause";
    EXPECT_FALSE(input().cursorLocked());
    Tap(engine::Key::Escape);
    EXPECT_EQ(pausePanel(), nullptr);
    EXPECT_EQ(timeScale(), 1.f);
}

// Leaving must undo the pause as well: a scale left at 0 would freeze the menu, and a captured
// cursor could not press its buttons.
TEST_F(Pause, MainMenuLeavesForTheMenuRunningWithAFreeCursor) {
    Play();
    Tap(engine::Key::Escape);
    ASSERT_TRUE(engine::ClickButton(world(), "ButtonPauseMainMenu"));
    h_->Step();
    EXPECT_EQ(scene(), "main");
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FALSE(input().cursorLocked());
}

TEST_F(Pause, APhoneHasNone) {
    Play("mobile");
    // Even a real Escape press, as from an attached keyboard, must do nothing here.
    Tap(engine::Key::Escape);
    EXPECT_EQ(pausePanel(), nullptr);
    EXPECT_EQ(timeScale(), 1.f);
}

TEST_F(Pause, FocusLostStopsTheWorldAndItsReturnNeverResumesUnderThePanel) {
    Play();
    input().PostFocus(false);
    // Two steps let the focus change take hold before the reference time is read.
    h_->Step(2);
    const double lost = world().time().time;
    h_->Step(30);
    EXPECT_EQ(world().time().time, lost);
    input().PostFocus(true);
    h_->Step(2);
    EXPECT_GT(world().time().time, lost) << "focus back, the world goes on";

    Tap(engine::Key::Escape);
    ASSERT_NE(pausePanel(), nullptr);
    // Now both reasons to stand still overlap. The returning focus may lift only its own, so the
    // clock must stay stopped while the panel is open.
    input().PostFocus(false);
    h_->Step(2);
    input().PostFocus(true);
    h_->Step(2);
    const double paused = world().time().time;
    h_->Step(10);
    EXPECT_EQ(world().time().time, paused) << "the open pause holds";
    EXPECT_NE(pausePanel(), nullptr);
}

}  // namespace
}  // namespace game
