// A HUD button bound to a light's "Toggle", as the sandbox's lamp switch is:
// each click switches the light off or on again.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LightSwitchTest, EachClickOnTheButtonSwitchesTheLight) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
        { "name": "Lamp", "components": [ { "type": "Light" } ] },
        { "name": "Hud", "components": [ { "type": "Canvas", "scaleMode": "ConstantPixelSize" } ], "children": [
          { "name": "Switch", "components": [
            { "type": "RectTransform", "sizeDelta": [200, 100] },
            { "type": "Image" },
            { "type": "Button", "target": "Lamp", "component": "Light", "operation": "Toggle" } ] } ] } ] })")));
    h.Step();
    Input& input = *h.world().system<Input>();
    Light& lamp = *h.Find("Lamp")->GetComponent<Light>();
    for (bool expected : {false, true, false}) {
        input.PostMouseMove({640, 360});  // the button, in the middle of the screen
        input.PostMouseButton(MouseButton::Left, true);
        h.Step();
        input.PostMouseButton(MouseButton::Left, false);
        h.Step();
        EXPECT_EQ(lamp.enabled(), expected);
    }
}
