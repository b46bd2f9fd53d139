// Lore notes and the press-and-release rule they follow like every clickable,
// the note window that pauses the game, the note trigger, and the guard that
// keeps a drop-button press from reaching an item below it.
#include "HandRig.h"

#include "engine/input/Input.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ObjectDesk.h"
#include "game/items/ClickRule.h"
#include "game/items/LoreNotes.h"
#include "game/text/VariblesGlobalText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace game {
namespace {

using engine::Vec3;

// The tests share two lines in the global text table. A note's IdTranslate and a trigger's _IdText
// are indexes into that table, so slots 1 and 2 must be filled before a scene is loaded.
class Notes : public testrig::Stage {
protected:
    void SetUp() override {
        testrig::Stage::SetUp();
        VariblesGlobalText::_T[1] = "The diary: the old man keeps the key in the shed.";
        VariblesGlobalText::_T[2] = "Need to find a passage to the cemetery";
    }
    void TearDown() override {
        // The table is static and outlives the test, so both slots are emptied again and no later
        // test finds these texts there.
        VariblesGlobalText::_T[1].clear();
        VariblesGlobalText::_T[2].clear();
        testrig::Stage::TearDown();
    }
    // A note 2 m ahead of the player and another one beside it.
    void LoadNotes() {
        // The fragment starts with a comma because it continues a list of objects that Load has
        // already begun. Diary lies straight ahead on the z axis, so its distance is simply a
        // difference of z values.
        Load(R"(, {"name": "Diary", "position": [0, 1, 2], "colliders": [{"shape": "box", "size": [0.3, 0.05, 0.2]}],
                  "components": [{"type": "LoreNote", "IdTranslate": 1}]},
                {"name": "Letter", "position": [0.5, 1, 2], "colliders": [{"shape": "box", "size": [0.3, 0.05, 0.2]}],
                  "components": [{"type": "LoreNote", "IdTranslate": 2}]})");
    }
    // Dereferences both lookups without a check, so the name must belong to a loaded object that
    // carries a LoreNote.
    LoreNote& Note(std::string_view name) { return *Any(name)->GetComponent<LoreNote>(); }
    // Keeps x and y equal to the Diary's, which makes the distance to it exactly 2 - z for a
    // player in front of it.
    void PlayerAt(float z) { Any("FPSController")->transform().SetPosition({0, 1, z}); }
    // Counts windows ever created, not those open now: after one is closed and another opened it
    // says 2.
    size_t Windows() const { return h_->CreatedCount("E/UI/LoreNoteWindow"); }
};

// ---------------------------------------------------------------- the press-and-release rule

struct ClickCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* name;
    float pressFrom;    // the note's distance from the player at the press
    float releaseFrom;  // ... and at the release
    int framesBetween;  // at 60 frames per second
    bool acts;
    // GoogleTest finds this by argument lookup and prints the case's name in failures instead of
    // its raw bytes.
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class PressAndRelease : public Notes, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PressAndRelease, ANoteOpensOnAQuickClickWithinReach) {
    const ClickCase& c = GetParam();
    LoadNotes();
    // A press from 3.1 m puts the player at z = 2 - 3.1 = -1.1.
    PlayerAt(2.f - c.pressFrom);
    Note("Diary").OnPointerDown();
    h_->Step(c.framesBetween);
    // The player moves after the frames have passed, so the press sees the first distance and the
    // release the second.
    PlayerAt(2.f - c.releaseFrom);
    Note("Diary").OnPointerUp();
    // No frame runs between the release and this count, so the window has to be created within
    // OnPointerUp itself.
    EXPECT_EQ(Windows(), c.acts ? 1u : 0u);
}

// Each refused row breaks one condition: a press from 3.1 m, a release after 21 frames (0.35 s), a
// release from 3.2 m. The accepted row keeps to 2.9 m and 15 frames (0.25 s), which brackets both
// limits.
INSTANTIATE_TEST_SUITE_P(Rule, PressAndRelease,
                         ::testing::Values(ClickCase{"PressOutOfReachThenWalkIn", 3.1f, 2.f, 10, false},
                                           ClickCase{"PressInReachReleaseAQuarterLater", 2.9f, 2.9f, 15, true},
                                           ClickCase{"ReleaseTooLate", 2.9f, 2.9f, 21, false},
                                           ClickCase{"WalkedOutBeforeTheRelease", 2.9f, 3.2f, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both accepted distances are 2 m, and 6 + 6 frames make the 0.2 s. If the ignored press wiped out
// the pending one, the release would have nothing to complete and no window would open.
TEST_F(Notes, APressOutOfReachKeepsTheEarlierAcceptedPress) {
    LoadNotes();
    Note("Diary").OnPointerDown();
    h_->Step(6);
    PlayerAt(-1.5f);
    Note("Diary").OnPointerDown();  // 3.5 m away: ignored
    h_->Step(6);
    PlayerAt(0.f);
    Note("Diary").OnPointerUp();
    EXPECT_EQ(Windows(), 1u) << "released 0.2 s after the press that counted";
}

// ---------------------------------------------------------------- the window

struct WindowCase {
    const char* device;
    // Closing the window locks the cursor again on the desktop but leaves it free on mobile.
    bool cursorLockedAfterClose;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.device; }
};

class NoteWindow : public Notes, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(NoteWindow, PausesWhileOpenAndClosesOnItsButton) {
    VariblesGlobal::_Device = GetParam().device;
    LoadNotes();
    auto& input = *h_->world().system<engine::Input>();
    // The cursor starts locked and hidden, so finding it free and visible later can only be the
    // window's doing.
    input.SetCursorLocked(true);
    input.SetCursorVisible(false);
    // Calls the action directly and so skips the reach and timing rule, which has tests of its
    // own.
    Note("Diary")._ClickAction();
    h_->Step();
    ASSERT_EQ(Windows(), 1u);
    ASSERT_TRUE(LoreNoteWindow::instance);
    EXPECT_EQ(engine::TextOf(h_->world(), "Text"), VariblesGlobalText::_T[1]);
    // Half a second passes first, so the checks below show that the pause and the free cursor last
    // while the window is open.
    h_->Step(30);
    EXPECT_TRUE(VariblesGlobal::_GamePause);
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());

    // Any other note waits while one is open.
    Note("Letter")._ClickAction();
    h_->Step();
    EXPECT_EQ(Windows(), 1u);

    ASSERT_TRUE(engine::ClickButton(h_->world(), "Close"));
    // The closing is judged a frame after the click, when the instance must be empty and the game
    // running again.
    h_->Step();
    EXPECT_FALSE(LoreNoteWindow::instance);
    EXPECT_FALSE(VariblesGlobal::_GamePause);
    EXPECT_EQ(input.cursorLocked(), GetParam().cursorLockedAfterClose);
    EXPECT_EQ(h_->CreatedCount("E/Sounds/UI/click"), 1u);

    Note("Letter")._ClickAction();
    h_->Step();
    EXPECT_EQ(Windows(), 2u) << "a closed window makes room for the next note";
}

INSTANTIATE_TEST_SUITE_P(Devices, NoteWindow,
                         ::testing::Values(WindowCase{"mobile", false}, WindowCase{"desktop", true}),
                         [](const auto& info) { return std::string(info.param.device); });

// No frame runs between the two clicks, so the second must be refused before the first window has
// lived through a single update.
TEST_F(Notes, TwoClicksInOneFrameOpenOneWindow) {
    LoadNotes();
    Note("Diary")._ClickAction();
    Note("Letter")._ClickAction();
    h_->Step();
    EXPECT_EQ(Windows(), 1u);
}

TEST_F(Notes, ANoteIsAimableWithoutALabel) {
    LoadNotes();
    // The scene gives the Diary a LoreNote and no ObjectDesk, so the component found here has to
    // be added along with the note.
    const auto* desk = Any("Diary")->GetComponent<ObjectDesk>();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->Desk, "");
    EXPECT_EQ(desk->Index, 9999);
}

// ---------------------------------------------------------------- the note trigger

TEST_F(Notes, ATriggerShowsItsTextTheFirstTimeOnly) {
    // The trigger box is 2 m deep and centred on z = 6, so it spans z = 5 to 7 and a player at z =
    // 0 stands clear of it.
    Load(R"(, {"name": "Floor", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [40, 1, 40]}]},
              {"name": "Gate", "position": [0, 1, 6], "colliders": [{"shape": "box", "trigger": true, "size": [4, 2, 2]}],
               "components": [{"type": "TriggerNotes", "_IdText": 2}]})");
    // The popup hangs itself under this published canvas, so it must be set before the trigger
    // fires.
    VariblesGlobal::_Canvas = h_->Find("Canvas");
    auto& body = Any("FPSController")->transform();
    // Each visit enters and leaves, with 0.2 s after each jump for the physics to notice the
    // overlap. Without the second entry, a trigger that fires every time would pass as well.
    for (int visit = 0; visit < 2; ++visit) {
        body.SetPosition({0, 1, 6});
        h_->StepSeconds(0.2);
        body.SetPosition({0, 1, 0});
        h_->StepSeconds(0.2);
    }
    EXPECT_EQ(h_->CreatedCount("UI/infoboxTextV2"), 1u);
    EXPECT_EQ(VariblesGlobal::infoboxText, "Need to find a passage to the cemetery");
}

// ---------------------------------------------------------------- the drop-button guard

TEST_F(Notes, TheGuardHoldsWhileAPointerRestsOnTheDropButton) {
    Load(testrig::WorldItemJson("gm_KeyRed"));
    Hold("KeyRed", "gm_KeyRed");
    const auto* rect = h_->world().system<engine::UiSystem>()->ButtonRect(*Any("IcoDropDown")->GetComponent<engine::Button>());
    ASSERT_NE(rect, nullptr);
    const engine::Vec2 onButton = rect->center();
    EXPECT_FALSE(click::PointerOnDropButton(hand())) << "nothing pressed yet";

    auto& input = *h_->world().system<engine::Input>();
    // Posted input is taken up by the next Step, so the guard is asked only after a frame has run.
    input.PostMouseMove(onButton);
    input.PostMouseButton(engine::MouseButton::Left, true);
    h_->Step();
    EXPECT_TRUE(click::PointerOnDropButton(hand())) << "the drop button is held down";
    // The mouse button is never released here: moving the pointer away is enough to end the guard.
    input.PostMouseMove({20, 20});
    h_->Step();
    EXPECT_FALSE(click::PointerOnDropButton(hand())) << "the pointer left the HUD";

    // On the phone the pointer is a finger, which the mouse position never follows.
    input.PostTouch(7, engine::TouchPhase::Began, onButton);
    // The mouse still rests at (20, 20), so a yes here has to come from the touch.
    h_->Step();
    EXPECT_TRUE(click::PointerOnDropButton(hand()));
}

}  // namespace
}  // namespace game
