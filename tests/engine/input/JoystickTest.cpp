// The on-screen sticks: direction from the finger's offset, Reset, the look
// stick's moved flag, which presses they keep from world picking, and drawing.
#include "InputFixture.h"

#include "engine/input/Joystick.h"
#include "tests/support/Loaded.h"

using namespace engine;
using enginetest::InputFixture;

namespace {

std::vector<bool>& MovedWrites() {
    static std::vector<bool> writes;
    return writes;
}

class JoystickTest : public InputFixture {
protected:
    JoystickTest() {
        MovedWrites().clear();
        h.world().system<Input>()->onLookStickMoved = [](bool moved) { MovedWrites().push_back(moved); };
        move = h.world().CreateObject("MoveJoystick")->AddComponent<FixedJoystick>();
        move->units = "pixels";
        move->center = {200.f, 200.f};
        move->radius = 100.f;
        look = h.world().CreateObject("TouchField")->AddComponent<DynamicJoystick>();
        look->units = "pixels";
        look->area = {640.f, 0.f, 1280.f, 720.f};
        look->radius = 100.f;
    }

    void Frame(int finger, TouchPhase phase, Vec2 at) {
        Touch(finger, phase, at);
        h.Step();
    }

    FixedJoystick* move = nullptr;
    DynamicJoystick* look = nullptr;
};

void ExpectNear(Vec2 got, Vec2 want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << label;
}

TEST_F(JoystickTest, DirectionIsTheOffsetOverTheHandleRangeCutToLengthOne) {
    struct Row {
        float handleRange;
        Vec2 finger, expected;
    };
    const float d = 0.70710678f;
    const std::vector<Row> rows = {
        {1.f, {250.f, 200.f}, {0.5f, 0.f}},
        {1.f, {200.f, 100.f}, {0.f, -1.f}},
        {1.f, {300.f, 300.f}, {d, d}},       // a diagonal past the rim is cut to length 1
        {1.f, {900.f, 200.f}, {1.f, 0.f}},   // far past it, even over the other stick
        {2.f, {300.f, 200.f}, {0.5f, 0.f}},  // a longer throw needs a longer reach
        {1.f, {200.f, 200.f}, {0.f, 0.f}},
    };
    for (const Row& r : rows) {
        const std::string label = std::to_string(r.finger.x) + "," + std::to_string(r.finger.y);
        move->handleRange = r.handleRange;
        Frame(5, TouchPhase::Began, {210.f, 200.f});
        ExpectNear(move->Direction(), {10.f / (100.f * r.handleRange), 0.f}, "at the press");
        Frame(5, TouchPhase::Moved, r.finger);
        ExpectNear(move->Direction(), r.expected, label);
        EXPECT_LE(glm::length(move->Direction()), 1.f + 1e-5f);
        Frame(5, TouchPhase::Ended, r.finger);
        EXPECT_EQ(move->Direction(), Vec2(0.f)) << label;
        EXPECT_FALSE(move->pressed());
        h.Step();
    }
}

TEST_F(JoystickTest, ResetLetsGoAsIfTheFingerWereLifted) {
    Frame(1, TouchPhase::Began, {200.f, 200.f});
    Frame(1, TouchPhase::Moved, {260.f, 200.f});
    Frame(2, TouchPhase::Began, {900.f, 300.f});
    Frame(2, TouchPhase::Moved, {950.f, 300.f});
    ASSERT_TRUE(move->pressed());
    ASSERT_TRUE(look->moved);
    move->Reset();
    look->Reset();
    EXPECT_EQ(move->Direction(), Vec2(0.f));
    EXPECT_FALSE(move->pressed());
    EXPECT_FALSE(look->moved);
    EXPECT_EQ(look->Direction(), Vec2(0.f));
    // The fingers stay down and keep moving: the sticks stay let go.
    Frame(1, TouchPhase::Moved, {300.f, 200.f});
    Frame(2, TouchPhase::Moved, {1000.f, 300.f});
    EXPECT_EQ(move->Direction(), Vec2(0.f));
    EXPECT_FALSE(look->moved);
    Frame(1, TouchPhase::Ended, {300.f, 200.f});
    Frame(2, TouchPhase::Ended, {1000.f, 300.f});
    EXPECT_TRUE(picked.events.empty());  // their releases still never reach the world
    // A new press takes the stick again.
    Frame(3, TouchPhase::Began, {250.f, 200.f});
    ExpectNear(move->Direction(), {0.5f, 0.f}, "new press");
}

TEST_F(JoystickTest, LookStickRaisesMovedOnEachDragAndClearsItOnFingerDownAndUp) {
    Frame(4, TouchPhase::Began, {900.f, 300.f});
    EXPECT_TRUE(look->pressed());
    EXPECT_FALSE(look->moved);
    EXPECT_EQ(look->Direction(), Vec2(0.f));  // the base appears under the finger
    EXPECT_EQ(MovedWrites(), std::vector<bool>{false});

    Frame(4, TouchPhase::Moved, {950.f, 300.f});
    EXPECT_TRUE(look->moved);
    ExpectNear(look->Direction(), {0.5f, 0.f}, "first drag");

    look->moved = false;  // the look script takes the flag
    h.Step();             // the finger rests, far from the base
    EXPECT_FALSE(look->moved);
    ExpectNear(look->Direction(), {0.5f, 0.f}, "resting");

    Frame(4, TouchPhase::Moved, {900.f, 400.f});
    EXPECT_TRUE(look->moved);
    ExpectNear(look->Direction(), {0.f, 1.f}, "second drag");

    Frame(4, TouchPhase::Ended, {900.f, 400.f});
    EXPECT_FALSE(look->moved);
    EXPECT_EQ(look->Direction(), Vec2(0.f));
    EXPECT_EQ(MovedWrites(), (std::vector<bool>{false, true, true, false}));

    // A finger that lands and slides within one frame has dragged already.
    Touch(6, TouchPhase::Began, {800.f, 300.f});
    Touch(6, TouchPhase::Moved, {820.f, 300.f});
    h.Step();
    EXPECT_TRUE(look->moved);
    ExpectNear(look->Direction(), {0.2f, 0.f}, "same-frame slide");
}

TEST_F(JoystickTest, PressesInsideAStickNeverReachWorldPicking) {
    struct Row {
        Vec2 at;
        bool reachesWorld;
    };
    const std::vector<Row> rows = {
        {{200.f, 200.f}, false},   // the movement stick's centre
        {{290.f, 200.f}, false},   // inside its rim
        {{200.f, 320.f}, true},    // just outside it
        {{900.f, 600.f}, false},   // the look area
        {{500.f, 600.f}, true},    // between the two
    };
    for (const Row& r : rows) {
        picked.events.clear();
        Frame(9, TouchPhase::Began, r.at);
        Frame(9, TouchPhase::Ended, r.at);
        EXPECT_EQ(picked.events.size(), r.reachesWorld ? 2u : 0u) << r.at.x << "," << r.at.y;
    }
    // The mouse on a desktop is never a stick's finger.
    picked.events.clear();
    input.PostMouseMove({200.f, 200.f});
    input.PostMouseButton(MouseButton::Left, true);
    h.Step();
    EXPECT_FALSE(move->pressed());
    EXPECT_EQ(picked.events.size(), 1u);
}

TEST_F(JoystickTest, OneFingerPerStick) {
    Frame(1, TouchPhase::Began, {200.f, 200.f});
    Frame(2, TouchPhase::Began, {250.f, 200.f});  // a second thumb on the held stick goes to the world
    EXPECT_EQ(move->fingerId(), 1);
    EXPECT_EQ(picked.events.size(), 1u);
    Frame(2, TouchPhase::Moved, {300.f, 200.f});
    EXPECT_EQ(move->Direction(), Vec2(0.f));
}

TEST_F(JoystickTest, SticksDrawOnlyWhileTheTouchHudIsShown) {
    std::vector<Quad2D> quads;
    const Vec2 screen = input.screenSize();
    input.touchHud().CollectQuads(screen, quads);
    EXPECT_TRUE(quads.empty());  // a desktop that has seen no finger

    input.SetMobileDevice(true);
    input.touchHud().CollectQuads(screen, quads);
    ASSERT_EQ(quads.size(), 2u);  // the movement stick's base and handle; the look stick hides at rest
    EXPECT_EQ(quads[0].min, Vec2(100.f, 100.f));
    EXPECT_EQ(quads[0].max, Vec2(300.f, 300.f));
    EXPECT_EQ(quads[0].bitmap, &TouchHud::Circle());

    // The mouse plays a finger there: the look stick shows where it landed.
    input.PostMouseMove({900.f, 300.f});
    input.PostMouseButton(MouseButton::Left, true);
    h.Step();
    quads.clear();
    input.touchHud().CollectQuads(screen, quads);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ((quads[2].min + quads[2].max) * 0.5f, Vec2(900.f, 300.f));

    look->gameObject().SetActive(false);  // an inactive stick neither draws nor holds its finger
    EXPECT_FALSE(look->pressed());
    quads.clear();
    input.touchHud().CollectQuads(screen, quads);
    EXPECT_EQ(quads.size(), 2u);
}

TEST_F(JoystickTest, PlacementInScreenFractions) {
    auto* stick = h.world().CreateObject("Fractions")->AddComponent<FixedJoystick>();
    stick->center = {0.5f, 0.5f};
    stick->radius = 0.1f;  // of the shorter side: 72 pixels on 1280 x 720
    move->SetEnabled(false);
    look->SetEnabled(false);
    Frame(1, TouchPhase::Began, {640.f, 360.f});
    Frame(1, TouchPhase::Moved, {640.f + 36.f, 360.f});
    ExpectNear(stick->Direction(), {0.5f, 0.f}, "fractions");
}

}  // namespace

namespace {

TEST(JoystickData, PlacementComesFromTheSceneAndBadValuesAreNamed) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"MoveJoystick","components":[
        {"type":"FixedJoystick","units":"pixels","center":[150,160],"radius":80,"handleRange":1.5}]}]})")));
    auto* stick = h.Find("MoveJoystick")->GetComponent<FixedJoystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->center, Vec2(150.f, 160.f));
    Input& input = *h.world().system<Input>();
    input.PostTouch(1, TouchPhase::Began, {150.f, 160.f});
    input.PostTouch(1, TouchPhase::Moved, {210.f, 160.f});
    h.Step();
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-5f);  // 60 pixels of a 120-pixel throw

    struct Row {
        const char* component;
        const char* message;
    };
    for (const Row& r : std::vector<Row>{
             {R"({"type":"FixedJoystick","units":"inches"})", "\"units\""},
             {R"({"type":"FixedJoystick","radius":0})", "\"radius\""},
             {R"({"type":"DynamicJoystick","area":[1,0,0.5,1]})", "\"area\""},
         }) {
        const auto loaded = h.LoadSceneJson(std::string(R"({"objects":[{"name":"Stick","components":[)") + r.component + "]}]}");
        ASSERT_FALSE(loaded) << r.component;
        EXPECT_NE(loaded.error().find("Stick"), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(r.message), std::string::npos) << loaded.error();
    }
}

}  // namespace
