// The developer camera flown through the input system, as a person or a script
// would: keys move it, the mouse turns it only while the cursor is locked or the
// right button is held, and a click locks the cursor unless the HUD takes it.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/FreeLookCamera.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The camera at the origin looking along +Z, and a HUD panel over the screen's
// left quarter (pixels 0..320 across).
constexpr const char* kScene = R"({ "objects": [
    { "name": "Dev", "components": [ { "type": "Camera" }, { "type": "FreeLookCamera", "speed": 2, "lookSpeed": 0.5 } ] },
    { "name": "Hud", "components": [ { "type": "Canvas", "scaleMode": "ConstantPixelSize" } ], "children": [
      { "name": "Panel", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.25, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "color": [0, 0, 0, 0.5] } ] } ] } ] })";

class FreeLookInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(kScene)));
        h.Step();
    }
    void Click(Vec2 at) {
        input.PostMouseMove(at);
        input.PostMouseButton(MouseButton::Left, true);
        h.Step();
        input.PostMouseButton(MouseButton::Left, false);
        h.Step();
    }
    void Turn(Vec2 pixels) {
        input.PostMouseDelta(pixels);
        h.Step();
    }
    FreeLookCamera& look() { return *h.Find("Dev")->GetComponent<FreeLookCamera>(); }

    Harness h;
    Input& input = *h.world().system<Input>();
};

}  // namespace

TEST_F(FreeLookInputTest, KeysFlyItInRealTime) {
    const struct {
        Key key;
        Vec3 direction;
    } cases[] = {{Key::W, {0, 0, 1}}, {Key::S, {0, 0, -1}}, {Key::D, {1, 0, 0}}, {Key::A, {-1, 0, 0}},
                 {Key::Space, {0, 1, 0}}, {Key::C, {0, -1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Transform& t = h.Find("Dev")->transform();
        t.SetPosition(Vec3(0.f));
        input.PostKey(c.key, true);
        h.Step(30);  // half a second at 2 m/s
        input.PostKey(c.key, false);
        h.Step();
        const Vec3 moved = t.position();
        EXPECT_NEAR(glm::length(moved - c.direction), 0.f, 1e-3f) << moved.x << "," << moved.y << "," << moved.z;
    }
    // Shift hurries it, and a lowered time scale does not slow it down.
    h.world().time().timeScale = 0.25f;
    h.Find("Dev")->transform().SetPosition(Vec3(0.f));
    input.PostKey(Key::LeftShift, true);
    input.PostKey(Key::W, true);
    h.Step(30);
    EXPECT_NEAR(h.Find("Dev")->transform().position().z, 3.f, 1e-3f);
}

TEST_F(FreeLookInputTest, TheMouseTurnsItOnlyWhileLockedOrWithTheRightButton) {
    Turn({40, 0});
    EXPECT_NEAR(look().yaw(), 0.f, 1e-3f);  // a free cursor just moves over the screen

    input.PostMouseButton(MouseButton::Right, true);
    Turn({40, 20});  // right and up
    EXPECT_NEAR(look().yaw(), 20.f, 1e-3f);
    EXPECT_NEAR(look().pitch(), -10.f, 1e-3f);
    input.PostMouseButton(MouseButton::Right, false);
    h.Step();

    Click({800, 360});  // into the world: locked
    EXPECT_TRUE(input.cursorLocked());
    Turn({-40, -20});
    EXPECT_NEAR(look().yaw(), 0.f, 1e-3f);
    EXPECT_NEAR(look().pitch(), 0.f, 1e-3f);

    input.PostKey(Key::Escape, true);
    h.Step();
    EXPECT_FALSE(input.cursorLocked());
    Turn({40, 0});
    EXPECT_NEAR(look().yaw(), 0.f, 1e-3f);
}

TEST_F(FreeLookInputTest, ClicksOnTheHudOrOnAPhoneLayoutLeaveTheCursorFree) {
    Click({100, 360});  // on the panel
    EXPECT_FALSE(input.cursorLocked());
    input.SetMobileDevice(true);
    Click({800, 360});  // a finger on the sticks, not a grab
    EXPECT_FALSE(input.cursorLocked());
    input.SetMobileDevice(false);
    Click({800, 360});
    EXPECT_TRUE(input.cursorLocked());
}
