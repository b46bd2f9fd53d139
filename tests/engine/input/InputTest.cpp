// The input system's frame: key and button edges, axes, actions, focus, touches
// and what it posts to the pointer router.
#include "InputFixture.h"

#include "engine/core/TypeRegistration.h"

using namespace engine;
using enginetest::InputFixture;

namespace enginetest {
// Journals the pauses the world hands to behaviours.
class InputPauseSpy : public Behaviour {
    OLDHOUSE_TYPE(InputPauseSpy)
public:
    // Kept in order of arrival, so a pause told twice would show as a second entry.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
OLDHOUSE_REGISTER(InputPauseSpy)
}  // namespace enginetest

namespace {

using InputTest = InputFixture;

// The answers expected from GetKey, GetKeyDown and GetKeyUp after one step. A tap gives down and
// up with held false.
struct Edge {
    bool held, down, up;
};

// One key runs through all rows without a reset, so each row starts from the state the last one
// left: the release in row four needs the press of row one. Moving a row changes what later ones
// expect.
TEST_F(InputTest, KeyEdgesLastOneFrameAndHeldLastsUntilRelease) {
    struct Row {
        std::vector<bool> posts;  // downs (true) and ups (false) posted before the frame
        Edge expected;
    };
    const std::vector<Row> rows = {
        {{true}, {true, true, false}},
        {{}, {true, false, false}},
        {{true}, {true, false, false}},  // a second down of a held key is no new press
        {{false}, {false, false, true}},
        {{}, {false, false, false}},
        {{true, false}, {false, true, true}},  // a tap between two frames shows both edges
        {{}, {false, false, false}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        // Posts go in before the step that turns them into edges. An empty list is still a frame,
        // and clears the edges of the last one.
        for (bool down : rows[i].posts) input.PostKey(Key::W, down);
        h.Step();
        const Edge& e = rows[i].expected;
        EXPECT_EQ(input.GetKey(Key::W), e.held) << "frame " << i + 1;
        EXPECT_EQ(input.GetKeyDown(Key::W), e.down) << "frame " << i + 1;
        EXPECT_EQ(input.GetKeyUp(Key::W), e.up) << "frame " << i + 1;
        EXPECT_EQ(input.GetKey("w"), e.held) << "by name, frame " << i + 1;
        EXPECT_FALSE(input.GetKey(Key::S));
    }
    EXPECT_FALSE(input.GetKey("NoSuchKey"));
}

TEST_F(InputTest, MouseButtonsHaveTheSameEdgesAndTheLeftOneIsAPointer) {
    input.PostMouseMove({300.f, 200.f});
    input.PostMouseButton(MouseButton::Left, true);
    input.PostMouseButton(MouseButton::Right, true);
    h.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_EQ(input.mousePosition(), Vec2(300.f, 200.f));
    input.PostMouseButton(MouseButton::Left, false);
    h.Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    // Counted over both frames, as the journal is not cleared between the steps: a press posted
    // for the right button would make it three.
    ASSERT_EQ(picked.events.size(), 2u);  // the right button is no pointer
    EXPECT_EQ(picked.events[0].kind, PointerEvent::Kind::Press);
    EXPECT_EQ(picked.events[0].pointerId, 0);
    EXPECT_EQ(picked.events[0].screen, Vec2(300.f, 200.f));
    EXPECT_EQ(picked.events[1].kind, PointerEvent::Kind::Release);
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementPlusTheRightStick) {
    input.PostMouseDelta({6.f, -2.f});
    input.PostMouseDelta({4.f, -2.f});
    h.Step();
    // The two posts of a frame add up before scaling: 6 + 4 = 10 here and -2 - 2 = -4 on the other
    // axis.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 10.f * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), -4.f * Input::kMouseAxisPerPixel);
    h.Step();
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.f);  // movement does not linger

    input.PostGamepadConnected(true);
    input.PostGamepadAxis(GamepadAxis::RightX, 1.f);
    input.PostGamepadAxis(GamepadAxis::RightY, 0.f);
    h.Step();
    // The stick is a rate while the mouse is a distance. A step lasts a sixtieth of a second, so a
    // fully pushed stick adds a sixtieth of its per-second value.
    EXPECT_NEAR(input.GetAxisRaw("Mouse X"), Input::kGamepadLookPerSecond / 60.f, 1e-5f);
    EXPECT_EQ(input.GetAxisRaw("Mouse Y"), 0.f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.f);
    EXPECT_EQ(input.GetAxisRaw("No such axis"), 0.f);
}

TEST_F(InputTest, LeftStickIsTheMovementAxisPastItsDeadZone) {
    input.PostGamepadConnected(true);
    struct Row {
        Vec2 stick, expected;
    };
    // Past the dead zone the length is rescaled to run from 0 at its edge to 1 at full push, so
    // there is no jump on leaving it. With a dead zone of 0.2, say, a push of 0.5 would read 0.3 /
    // 0.8 = 0.375.
    const float half = (0.5f - Input::kStickDeadZone) / (1.f - Input::kStickDeadZone);
    // The first push is inside the dead zone, a full push stays 1, and (1, 1), of length 1.414, is
    // cut to length 1, which leaves 0.7071 on each axis.
    for (const Row& r : std::vector<Row>{{{0.1f, 0.f}, {0.f, 0.f}},
                                         {{0.f, 1.f}, {0.f, 1.f}},
                                         {{-0.5f, 0.f}, {-half, 0.f}},
                                         {{1.f, 1.f}, {0.70710678f, 0.70710678f}}}) {
        input.PostGamepadAxis(GamepadAxis::LeftX, r.stick.x);
        input.PostGamepadAxis(GamepadAxis::LeftY, r.stick.y);
        h.Step();
        EXPECT_NEAR(input.GetAxisRaw("Horizontal"), r.expected.x, 1e-5f) << r.stick.x << "," << r.stick.y;
        EXPECT_NEAR(input.GetAxisRaw("Vertical"), r.expected.y, 1e-5f) << r.stick.x << "," << r.stick.y;
    }
    // The last row left the stick pushed into the corner, so Vertical would still read 0.7071
    // without this.
    input.PostGamepadConnected(false);  // the last pad going away lets go of everything
    h.Step();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.f);
}

TEST_F(InputTest, ActionsAnswerToTheirKeyAndTheirPadButton) {
    struct Row {
        const char* action;
        Key key;
        GamepadButton button;
    };
    for (const Row& r : std::vector<Row>{{"Action", Key::E, GamepadButton::A},
                                         {"Crouch", Key::C, GamepadButton::B},
                                         {"Drop", Key::G, GamepadButton::X},
                                         {"Hide exit", Key::T, GamepadButton::Y},
                                         {"Pause", Key::P, GamepadButton::Start}}) {
        SCOPED_TRACE(r.action);
        input.PostKey(r.key, true);
        h.Step();
        EXPECT_TRUE(input.GetButtonDown(r.action));
        // The pad takes over in the very frame the key lets go. The action counts as held while
        // either source is, so the key's release gives no up edge, yet the pad's press is a down
        // edge of its own.
        input.PostGamepadButton(r.button, true);
        input.PostKey(r.key, false);
        h.Step();
        EXPECT_TRUE(input.GetButtonDown(r.action));  // the pad's own press
        EXPECT_FALSE(input.GetButtonUp(r.action));   // still held on the pad
        EXPECT_TRUE(input.GetButton(r.action));
        // The key went up a frame ago, so this lets go of the last source and only now does the
        // action end. It also leaves nothing held for the next row.
        input.PostGamepadButton(r.button, false);
        h.Step();
        EXPECT_TRUE(input.GetButtonUp(r.action));
        EXPECT_FALSE(input.GetButton(r.action));
    }
    EXPECT_FALSE(input.GetButtonDown("crouch"));  // names are exact
}

TEST_F(InputTest, LosingFocusPausesTheWorldAndLetsGoOfHeldKeys) {
    auto* spy = h.world().CreateObject("Spy")->AddComponent<enginetest::InputPauseSpy>();
    input.PostKey(Key::W, true);
    h.Step();
    input.PostFocus(false);
    input.PostFocus(false);  // told twice, paused once
    h.Step();
    EXPECT_FALSE(input.focused());
    EXPECT_FALSE(input.GetKey(Key::W));
    // The key is let go by the loss of focus alone, with no key up posted, and code that waits for
    // the up edge still gets it.
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    input.PostFocus(true);
    h.Step();
    EXPECT_EQ(spy->pauses, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, TouchesMoveThroughTheirPhasesAndArePointers) {
    Touch(77, TouchPhase::Began, {100.f, 100.f});
    Touch(78, TouchPhase::Began, {500.f, 100.f});
    h.Step();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);  // fingers are numbered from 1, whatever the device calls them
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    Touch(77, TouchPhase::Moved, {110.f, 95.f});
    h.Step();
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->deltaPosition, Vec2(10.f, -5.f));
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Stationary);

    Touch(77, TouchPhase::Ended, {110.f, 95.f});
    h.Step();
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);  // one last frame
    Touch(79, TouchPhase::Began, {700.f, 100.f});
    h.Step();
    // The ended touch left the list in this step, which leaves finger 2 and the new one.
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_NE(input.FindTouch(1), nullptr);  // the freed number goes to the new finger
    EXPECT_EQ(input.FindTouch(1)->position, Vec2(700.f, 100.f));

    using K = PointerEvent::Kind;
    std::vector<std::pair<K, int>> seen;
    for (const PointerEvent& e : picked.events) seen.emplace_back(e.kind, e.pointerId);
    // Order matters here: moves post nothing, and the reused number 1 gives a second press only
    // after its release.
    EXPECT_EQ(seen, (std::vector<std::pair<K, int>>{{K::Press, 1}, {K::Press, 2}, {K::Release, 1}, {K::Press, 1}}));
    EXPECT_TRUE(input.touchHudShown());  // a real finger brings up the touch controls
}

TEST_F(InputTest, OnAMobileDeviceTheMouseIsAFinger) {
    EXPECT_FALSE(input.touchHudShown());
    input.SetMobileDevice(true);
    // Takes effect at once, with no step in between.
    EXPECT_TRUE(input.touchHudShown());
    input.PostMouseMove({50.f, 60.f});
    input.PostMouseButton(MouseButton::Left, true);
    h.Step();
    ASSERT_EQ(input.touchCount(), 1);
    input.PostMouseMove({70.f, 60.f});
    h.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    input.PostMouseButton(MouseButton::Left, false);
    h.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    ASSERT_EQ(picked.events.size(), 2u);
    EXPECT_EQ(picked.events[0].pointerId, 1);  // a finger, not the mouse
    // The release is posted where the pointer had moved to, not at the press.
    EXPECT_EQ(picked.events[1].screen, Vec2(70.f, 60.f));
}

}  // namespace
