// The room `make play` opens: it loads with every game behaviour it carries,
// runs, and its HUD button switches the warm lamp.
#include "engine/render/Light.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiActions.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SandboxScene, LoadsRunsAndTheLampButtonSwitchesTheLamp) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("sandbox")));
    h.StepSeconds(4.2);
    EXPECT_NE(h.Find("Lamp"), nullptr) << "switched on after 3 s";
    EXPECT_EQ(h.Find("DoomedCrate"), nullptr) << "gone after 4 s";
    auto* lamp = h.Find("LampLightWarm")->GetComponent<engine::Light>();
    ASSERT_NE(lamp, nullptr);
    ASSERT_TRUE(lamp->enabled());
    ASSERT_TRUE(engine::ClickButton(h.world(), "LampButton"));
    h.Step();
    EXPECT_FALSE(lamp->enabled());
}

}  // namespace
}  // namespace game
