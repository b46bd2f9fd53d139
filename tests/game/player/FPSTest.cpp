// The developer frame-rate readout.
#include "engine/app/Application.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiActions.h"
#include "game/player/FPS.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(FPS, FixesThePacingAndShowsTheRangeOfTheLastTwoSeconds) {
    gametest::GameHarness h;  // 60 frames a second
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [{"name": "Dev", "components": [{"type": "FPS"}]}]})")));
    h.Step(2);
    EXPECT_EQ(engine::Application::vSyncCount, 0);
    EXPECT_EQ(engine::Application::targetFrameRate, 900);
    auto& fps = *h.Find("Dev")->GetComponent<FPS>();
    // Before the first reset the minimum starts at 0, as the fields do.
    EXPECT_EQ(engine::TextOf(h.world(), "FPSText"), "FPS Min:0 Max:60");
    h.StepSeconds(2.1);
    EXPECT_EQ(engine::TextOf(h.world(), "FPSText"), "FPS Min:60 Max:60");
    EXPECT_FLOAT_EQ(fps.MinFPS, 60.f);
    engine::Application::vSyncCount = 1;
    engine::Application::targetFrameRate = -1;
}

}  // namespace
}  // namespace game
