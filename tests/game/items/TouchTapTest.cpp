// On a phone the right half of the screen is the look area. A short tap there
// on a thing within reach still uses it; a drag that starts on it only looks.
#include "engine/core/Camera.h"
#include "engine/core/Pointer.h"
#include "engine/input/Input.h"

#include "engine/render/RenderTarget.h"
#include "engine/testing/Harness.h"
#include "tests/game/GameHarness.h"
#include "game/core/VariblesGlobal.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each test runs on a loaded scene with the device set to mobile. SetUp projects the red key's
// world position to a screen point, and the tests post touches there through engine::Input,
// stepping the harness so each phase gets its own frame. The outcome is read from
// VariblesGlobal::SelectObject and from the player's yaw.
class TouchTap : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the scene loads, so whatever reads it during loading already sees the phone.
        VariblesGlobal::_Device = "mobile";
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "Floor", "position": [0, -0.05, 0], "scale": [10, 0.1, 10], "colliders": [{"shape": "box"}]},
            {"template": "FPSController", "position": [0, 0.95, 0]},
            {"template": "UI/HUD"},
            {"name": "Shelf", "position": [0.6, 0.7, 1.4], "scale": [0.5, 1.4, 0.5], "colliders": [{"shape": "box"}]},
            {"name": "gm_KeyRed", "position": [0.6, 1.415, 1.4], "scale": [0.14, 0.03, 0.05],
             "colliders": [{"shape": "box", "size": [1.5, 3, 2.5]}], "components": [{"type": "KeyRed"}]}]})")));
        input().SetMobileDevice(true);
        h.Step(2);
        const engine::Camera* camera = engine::ScreenCamera(h.world());
        ASSERT_NE(camera, nullptr);
        const engine::Vec2 screen = h.world().system<engine::PointerRouter>()->screenSize;
        const engine::Vec3 p = camera->WorldToScreenPoint(h.Find("gm_KeyRed")->transform().position(), screen);
        key = {p.x, p.y};
        // A key in the left half would make both tests meaningless, so a changed scene or camera
        // stops here instead of failing later for an unclear reason.
        ASSERT_GT(key.x, screen.x * 0.5f) << "the key must lie in the look area";
        ASSERT_GT(key.y, 0.f) << "the key must be on screen";
    }
    engine::Input& input() { return *h.world().system<engine::Input>(); }
    float Yaw() { return h.Find("FPSController")->transform().eulerAngles().y; }

    gametest::GameHarness h;
    engine::Vec2 key{0.f};
};

TEST_F(TouchTap, AShortTapOnAThingBehindTheLookAreaUsesIt) {
    input().PostTouch(1, engine::TouchPhase::Began, key);
    h.Step();
    input().PostTouch(1, engine::TouchPhase::Ended, key);
    h.Step();
    EXPECT_EQ(VariblesGlobal::SelectObject, "KeyRed");
}

TEST_F(TouchTap, ADragThatStartsOnAThingOnlyLooks) {
    const float yaw = Yaw();
    input().PostTouch(1, engine::TouchPhase::Began, key);
    h.Step();
    for (int i = 1; i <= 30; ++i) {
        // The offset counts from the start point, not from the last move: 4, 8 and so on up to
        // 120. The release at 120 therefore adds no movement of its own.
        input().PostTouch(1, engine::TouchPhase::Moved, key + engine::Vec2(4.f * static_cast<float>(i), 0.f));
        h.Step();
    }
    input().PostTouch(1, engine::TouchPhase::Ended, key + engine::Vec2(120.f, 0.f));
    h.Step();
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    EXPECT_NE(Yaw(), yaw);
}

}  // namespace
}  // namespace game
