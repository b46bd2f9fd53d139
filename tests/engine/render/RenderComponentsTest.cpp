// The data side of drawing: which camera owns the screen, lights and monitors
// as scene data, and the developer camera, all without a window.
#include "engine/core/Camera.h"
#include "engine/render/FreeLookCamera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTarget.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

using namespace engine;

// Each step changes one thing, an object or a component switched on or off, and asks again which
// camera owns the screen. The depths (Eye 0, Death 1, Street 5) are chosen so that the answer
// differs every time.
TEST(ScreenCameraTest, AMonitorCameraNeverTakesTheScreen) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
        { "name": "Eye", "components": [ { "type": "Camera", "depth": 0 } ] },
        { "name": "Street", "components": [ { "type": "Camera", "depth": 5 },
                                           { "type": "RenderTarget", "texture": "street", "width": 64, "height": 32 } ] },
        { "name": "Death", "active": false, "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Screen", "mesh": { "shape": "box" }, "components": [ { "type": "RenderTargetView", "texture": "street" } ] }
    ] })")));
    Camera* eye = h.Find("Eye")->GetComponent<Camera>();
    Camera* street = h.Find("Street")->GetComponent<Camera>();
    // Street has the highest depth but draws into its texture, and Death is inactive, which leaves
    // Eye at depth 0.
    EXPECT_EQ(ScreenCamera(h.world()), eye);
    ASSERT_NE(TargetOf(*street), nullptr);
    EXPECT_EQ(TargetOf(*street)->texture, "street");

    // Depth 1 now beats Eye's 0, while Street at 5 is still left out because of its target.
    h.FindAny("Death")->SetActive(true);  // a death camera takes over by being switched on
    EXPECT_EQ(ScreenCamera(h.world()), h.Find("Death")->GetComponent<Camera>());

    // Only the target component is disabled and the camera stays on, so Street competes for the
    // screen again and its depth of 5 beats Death's 1.
    h.Find("Street")->GetComponent<RenderTarget>()->SetEnabled(false);  // without its target it is a plain camera
    EXPECT_EQ(TargetOf(*street), nullptr);
    EXPECT_EQ(ScreenCamera(h.world()), street);
}

// Each component is put alone on an object called "Thing", and the load error must contain both
// that name and the fragment listed beside the component.
TEST(RenderDataTest, BadLightsAndTargetsAreRejectedAtLoad) {
    // Each fragment is the part of the message that tells the reader what to correct, mostly the
    // quoted field name. The colour is refused for having three numbers; the test below loads one
    // with four.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "type": "Light", "lightType": "laser" })", "expected one of directional, point, spot"},
        {R"({ "type": "Light", "range": 0 })", "\"range\""},
        {R"({ "type": "Light", "lightType": "spot", "spotAngle": 200 })", "\"spotAngle\""},
        {R"({ "type": "Light", "color": [1, 1, 1] })", "\"color\""},
        {R"({ "type": "RenderTarget", "width": 64 })", "the name of a texture"},
        {R"({ "type": "RenderTarget", "texture": "t", "width": 0 })", "\"width\" and \"height\""},
        {R"({ "type": "RenderTargetView" })", "the name of a texture"},
    };
    for (auto [component, message] : cases) {
        // A new harness for each case, so nothing from one failed load can reach the next.
        Harness h;
        const auto loaded = h.LoadSceneJson(std::string(R"({ "objects": [ { "name": "Thing", "components": [ )") +
                                           component + " ] } ] }");
        ASSERT_FALSE(loaded) << component;
        EXPECT_NE(loaded.error().find("Thing"), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(message), std::string::npos) << loaded.error();
    }
}

TEST(RenderDataTest, LightKindsAndRunTimeColour) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
        { "name": "Sun", "components": [ { "type": "Light", "lightType": "directional" } ] },
        { "name": "Torch", "components": [ { "type": "Light", "lightType": "spot", "spotAngle": 40 } ] },
        { "name": "Bulb", "components": [ { "type": "Light", "color": [1, 0.5, 0, 1], "range": 4 } ] }
    ] })")));
    EXPECT_EQ(h.Find("Sun")->GetComponent<Light>()->kind(), Light::Kind::Directional);
    EXPECT_EQ(h.Find("Torch")->GetComponent<Light>()->kind(), Light::Kind::Spot);
    Light* bulb = h.Find("Bulb")->GetComponent<Light>();
    // Bulb gives no lightType, so this checks that a light is a point light by default.
    EXPECT_EQ(bulb->kind(), Light::Kind::Point);
    EXPECT_FLOAT_EQ(bulb->range, 4.f);
}

// The starting angles must be picked up from the object's rotation, pitch 10 and yaw 90, and every
// later value builds on them.
TEST(FreeLookCameraTest, LooksAroundWithoutTippingOverAndStaysStillHeadless) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
        { "name": "Dev", "position": [1, 2, 3], "rotation": [10, 90, 0],
          "components": [ { "type": "Camera" }, { "type": "FreeLookCamera", "lookSpeed": 0.5 } ] } ] })")));
    // Half a second of frames without input, enough for any drift in position or angle to show.
    h.Step(30);
    GameObject* dev = h.Find("Dev");
    EXPECT_EQ(dev->transform().position(), Vec3(1, 2, 3));  // no window, no devices: nothing moves
    auto* look = dev->GetComponent<FreeLookCamera>();
    EXPECT_NEAR(look->yaw(), 90.f, 1e-3f);
    EXPECT_NEAR(look->pitch(), 10.f, 1e-3f);

    // With lookSpeed 0.5, 20 pixels add 10 degrees of yaw (90 to 100) and -40 take 20 off the
    // pitch (10 to -10). Negative pitch looks up, hence the positive forward y.
    look->Look(20.f, -40.f);  // right and up
    EXPECT_NEAR(look->yaw(), 100.f, 1e-3f);
    EXPECT_NEAR(look->pitch(), -10.f, 1e-3f);
    EXPECT_GT(dev->transform().forward().y, 0.f);

    // Unlimited, the pitch would reach -10 + 1000 * 0.5 = 490 degrees and turn the view over; it
    // is held at 89, where forward y is about -0.9998.
    look->Look(0.f, 1000.f);  // far down: stops short of straight down
    EXPECT_NEAR(look->pitch(), 89.f, 1e-3f);
    EXPECT_LT(dev->transform().forward().y, -0.99f);
}
