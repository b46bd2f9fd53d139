// Menus by keyboard and gamepad: the navigator's choices on its own (by screen
// position, reading order, hover, held directions), then inside the UI system
// with real canvases: what can be reached, what Enter and Escape press, and
// what the keys leave alone while the cursor looks around.
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiSystem.h"

#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace navtest {

// Stands in for game code behind the buttons. Each operation appends its name, so the list shows
// the order of presses and would also reveal a press that fired twice.
class Counter : public Behaviour {
    OLDHOUSE_TYPE(Counter)
public:
    std::vector<std::string> pressed;
    void A() { pressed.push_back("A"); }
    void B() { pressed.push_back("B"); }
    void C() { pressed.push_back("C"); }
    void Close() { pressed.push_back("Close"); }
    void Back() { pressed.push_back("Back"); }
};
// The scene text below refers to the type and its operations by these names, so renaming one here
// means changing the matching "type" or "operation" string there.
OLDHOUSE_REGISTER(Counter)
OLDHOUSE_OPERATION(Counter, A)
OLDHOUSE_OPERATION(Counter, B)
OLDHOUSE_OPERATION(Counter, C)
OLDHOUSE_OPERATION(Counter, Close)
OLDHOUSE_OPERATION(Counter, Back)

}  // namespace navtest

namespace {

using navtest::Counter;

// ---------------------------------------------------------------- the navigator alone

// Buttons need owners for their handles; the grid is 3 × 3, 100 px apart,
// numbered in reading order (0 top-left, 8 bottom-right).
class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 9; ++i) {
            GameObject* go = h.world().CreateObject("B" + std::to_string(i));
            Button* b = go->AddComponent<Button>();
            // y points up, so rows go down from 300: button 0 starts at (0, 300), button 5 at
            // (200, 200) and button 8 at (200, 100).
            const float x = 100.f * static_cast<float>(i % 3), y = 300.f - 100.f * static_cast<float>(i / 3);
            // The targets are built by hand, with no canvas or layout involved, so these tests
            // depend on the rectangles given here alone.
            targets.push_back({Ref<Button>(b), UiRect{{x, y}, {x + 80.f, y + 40.f}}});
        }
    }
    // Turns a button back into its grid number; -1 covers both a null pointer and a button outside
    // the grid.
    int Index(const Button* b) const {
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i].button.Get() == b) return static_cast<int>(i);
        return -1;
    }
    // Declared before targets, so the world that owns the buttons is destroyed after the Refs that
    // point to them.
    Harness h;
    std::vector<FocusTarget> targets;
};

// Both numbers are grid indices. A `to` of -1 means there is no button that way: arrows stop at
// the edge, while Tab wraps round.
struct MoveCase {
    int from;
    NavDirection direction;
    int to;
};

TEST_F(Grid, DirectionsGoToTheNearestButtonThatWay) {
    const MoveCase cases[] = {
        {4, NavDirection::Up, 1},    {4, NavDirection::Down, 7}, {4, NavDirection::Left, 3},
        {4, NavDirection::Right, 5}, {0, NavDirection::Up, -1},  {0, NavDirection::Left, -1},
        {8, NavDirection::Down, -1}, {8, NavDirection::Right, -1},
        {2, NavDirection::Down, 5},  // straight below wins over the nearer diagonal
        {6, NavDirection::Right, 7},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(FocusNavigator::Neighbour(targets, c.from, c.direction), c.to)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
}

TEST_F(Grid, TabGoesInReadingOrderAndWraps) {
    // The arguments are the current index, -1 for none, and the step: 1 for forward, -1 for
    // backward.
    EXPECT_EQ(FocusNavigator::InReadingOrder(targets, -1, 1), 0) << "nothing focused: the first";
    EXPECT_EQ(FocusNavigator::InReadingOrder(targets, 2, 1), 3) << "end of a row: the next row";
    EXPECT_EQ(FocusNavigator::InReadingOrder(targets, 8, 1), 0);
    EXPECT_EQ(FocusNavigator::InReadingOrder(targets, 0, -1), 8);
    // A row a few pixels out of line still reads as one row.
    targets[1].rect.min.y += 3.f;
    targets[1].rect.max.y += 3.f;
    // Button 1 now sits 3 pixels higher than button 0. Sorting strictly by height would put it
    // first and make 2 the answer; treating near heights as one row keeps 1 next.
    EXPECT_EQ(FocusNavigator::InReadingOrder(targets, 0, 1), 1);
}

TEST_F(Grid, TheFirstFocusIsNeverTheBackButton) {
    // Button 0 comes first in reading order, so marking it as back makes First pass over it to
    // button 1.
    targets[0].isBack = true;
    EXPECT_EQ(FocusNavigator::First(targets), 1);
}

TEST_F(Grid, StepsShowPressHoverAndRepeat) {
    FocusNavigator nav;
    NavInput enter;
    enter.submit = true;
    // Step returns the button to press, or null for none. With nothing focused, Enter is spent on
    // showing the focus, so a player cannot press a choice before seeing which one it is.
    EXPECT_EQ(nav.Step(targets, enter), nullptr) << "the first Enter only shows the focus";
    EXPECT_EQ(Index(nav.focused()), 0);
    EXPECT_EQ(nav.Step(targets, enter), targets[0].button.Get());

    NavInput hover;
    // Button 8 covers x 200 to 280 and y 100 to 140, so this is its centre. Hovering alone moves
    // the focus, with no key pressed.
    hover.hover = Vec2(240.f, 120.f);  // over button 8
    nav.Step(targets, hover);
    EXPECT_EQ(Index(nav.focused()), 8);

    // Held Up: one step at once, the next after the delay, then every interval.
    nav.Focus(targets[6].button.Get());
    NavInput up;
    up.held = NavDirection::Up;
    up.deltaTime = 0.1f;
    nav.Step(targets, up);
    EXPECT_EQ(Index(nav.focused()), 3);
    for (int i = 0; i < 4; ++i) nav.Step(targets, up);  // 0.4 s: still waiting
    EXPECT_EQ(Index(nav.focused()), 3);
    // The fifth step since the first move brings the held time to 0.5 s, so the repeat delay has
    // to be longer than 0.4 s and no longer than about 0.5 s.
    nav.Step(targets, up);  // 0.5 s
    EXPECT_EQ(Index(nav.focused()), 0);
    nav.Step(targets, NavInput{});
    nav.Step(targets, NavInput{});
    EXPECT_EQ(Index(nav.focused()), 0) << "let go: no more steps";
}

TEST_F(Grid, AFocusThatGoesAwayCarriesOnToWhatIsInFront) {
    FocusNavigator nav;
    nav.Focus(targets[4].button.Get());
    // A step with the full list first, so that the focus is settled on a button that is present
    // before the list changes.
    nav.Step(targets, NavInput{});
    std::vector<FocusTarget> panel(targets.begin() + 6, targets.end());  // the old focus is not among them
    // The panel holds copies of targets 6, 7 and 8, and the fixture's own list stays unmarked.
    // With 6 as the back button, the focus must land on 7, which is panel[1].
    panel[0].isBack = true;
    // The input is empty: a focus that was already showing moves to the new list without waiting
    // for a key.
    nav.Step(panel, NavInput{});
    EXPECT_EQ(nav.focused(), panel[1].button.Get());
}

// ---------------------------------------------------------------- inside the UI system

// A screen with three buttons in a row and a Back (its canvas's back binding),
// and a panel canvas in front, inactive until shown, with a shade over the
// whole screen, one button and its own back binding.
const char* kScene = R"({ "objects": [
  { "name": "Target", "components": [ { "type": "Counter" } ] },
  { "name": "Screen", "components": [ { "type": "Canvas", "sortingOrder": 0 } ], "children": [
    { "name": "ButtonA", "components": [ { "type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [-300, 0] },
      { "type": "Image" }, { "type": "Button", "target": "Target", "operation": "A" } ] },
    { "name": "ButtonB", "components": [ { "type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, 0] },
      { "type": "Image" }, { "type": "Button", "target": "Target", "operation": "B" } ] },
    { "name": "ButtonC", "components": [ { "type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [300, 0] },
      { "type": "Image" }, { "type": "Button", "target": "Target", "operation": "C" } ] },
    { "name": "ButtonBack", "components": [ { "type": "RectTransform", "sizeDelta": [160, 60], "anchoredPosition": [-500, 300] },
      { "type": "Image" }, { "type": "Button", "target": "Target", "operation": "Back" }, { "type": "UiBack" } ] } ] },
  { "name": "Panel", "active": false, "components": [ { "type": "Canvas", "sortingOrder": 5 },
      { "type": "UiBack", "button": "ButtonClose" } ], "children": [
    { "name": "Shade", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": [0, 0, 0, 0.5] } ] },
    { "name": "ButtonClose", "components": [ { "type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -200] },
      { "type": "Image" }, { "type": "Button", "target": "Target", "operation": "Close" } ] } ] }
]})";

// Drives the real UI system through a loaded scene: tests post input, step the world so it is
// handled, then read the focus from the navigator and the presses from Counter.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a scene
        // that failed to load.
        ASSERT_TRUE(Loaded(h.LoadSceneJson(kScene)));
        // One frame before any input, so the canvases have been through an update when a test
        // starts.
        h.Step();
    }
    Input& input() { return *h.world().system<Input>(); }
    UiSystem& ui() { return *h.world().system<UiSystem>(); }
    // Looks the Counter up on every call and returns its live list, which keeps growing through a
    // test: later checks must include the earlier presses.
    const std::vector<std::string>& pressed() { return h.Find("Target")->GetComponent<Counter>()->pressed; }
    // "-" stands for no focus, which saves the tests from following a null button.
    std::string Focused() { return ui().navigator().focused() ? ui().navigator().focused()->gameObject().name() : "-"; }
    // Press and release each get a frame of their own. Posted within one frame, they could cancel
    // out, and without the release a second Tap of the same key would not be a new press.
    void Tap(Key key) {
        input().PostKey(key, true);
        h.Step();
        input().PostKey(key, false);
        h.Step();
    }
    void Pad(GamepadButton button) {
        input().PostGamepadButton(button, true);
        h.Step();
        input().PostGamepadButton(button, false);
        h.Step();
    }
    Harness h;
};

TEST_F(Menus, ArrowsMoveTheFocusAndEnterPressesIt) {
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "ButtonA") << "the first key shows the first choice, not Back";
    Tap(Key::Right);
    // The first Right showed ButtonA, so this second move goes from ButtonB to ButtonC.
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "ButtonC");
    Tap(Key::Return);
    EXPECT_EQ(pressed(), std::vector<std::string>{"C"});
}

TEST_F(Menus, TheGamepadDoesTheSame) {
    input().PostGamepadConnected(true);
    Pad(GamepadButton::DpadRight);
    input().PostGamepadAxis(GamepadAxis::LeftX, 1.f);  // the stick, pushed right
    h.Step();
    // Centred again after a single frame, so the stick counts as one move, from ButtonA to
    // ButtonB, and does not start repeating.
    input().PostGamepadAxis(GamepadAxis::LeftX, 0.f);
    h.Step();
    EXPECT_EQ(Focused(), "ButtonB");
    Pad(GamepadButton::A);
    Pad(GamepadButton::B);
    // The recorded "B" is ButtonB's operation, pressed with the pad's A. The pad's B then triggers
    // the screen's back binding, which records "Back".
    EXPECT_EQ(pressed(), (std::vector<std::string>{"B", "Back"}));
}

TEST_F(Menus, HoverMovesTheFocusAndTheRingIsDrawn) {
    const UiRect* c = ui().ButtonRect(*h.Find("ButtonC")->GetComponent<Button>());
    ASSERT_NE(c, nullptr);
    // A corner away from the buttons, so the quads are counted while no focus ring is drawn.
    input().PostMouseMove(Vec2(1.f, 1.f));
    h.Step();
    const size_t plain = ui().quads().size();
    input().PostMouseMove(c->center());
    h.Step(2);
    EXPECT_EQ(Focused(), "ButtonC");
    EXPECT_EQ(ui().quads().size(), plain + 4) << "four sides of the ring";
}

TEST_F(Menus, EscapeAnswersTheCanvasInFrontAndItsShadeHidesTheScreenBehind) {
    Tap(Key::Escape);
    // The panel is still inactive, so the screen's canvas is the one in front and its UiBack
    // answers. No focus was needed for that.
    EXPECT_EQ(pressed(), std::vector<std::string>{"Back"});

    Tap(Key::Right);  // focus on the screen
    // FindAny rather than the Find used elsewhere, as the panel is inactive at this point.
    h.FindAny("Panel")->SetActive(true);
    h.Step();
    // The screen has four buttons, but the shade lies over them on a canvas with the higher
    // sortingOrder, 5 against 0, and so takes them out of the list.
    ASSERT_EQ(ui().focusTargets().size(), 1u) << "only the panel's button can be reached";
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "ButtonClose") << "the focus follows to the panel";
    Tap(Key::Escape);
    EXPECT_EQ(pressed(), (std::vector<std::string>{"Back", "Close"})) << "the panel's back, not the screen's";
}

TEST_F(Menus, WhileTheCursorLooksAroundOnlyEscapeCounts) {
    // The lock stays on to the end of the test, so the Escape at the bottom is pressed under the
    // same conditions as the keys that are ignored.
    input().SetCursorLocked(true);
    input().PostGamepadConnected(true);
    Tap(Key::Right);
    Tap(Key::Return);
    Pad(GamepadButton::A);
    Pad(GamepadButton::B);  // crouch in a chapter, not Back
    EXPECT_TRUE(pressed().empty());
    // The keys must not even show a focus: a ring appearing during play would be as wrong as a
    // press.
    EXPECT_EQ(Focused(), "-");
    Tap(Key::Escape);
    EXPECT_EQ(pressed(), std::vector<std::string>{"Back"});
}

}  // namespace
