// The cut-scenes' small helpers: a glide that lands exactly on its point, and
// a clip timetable that must give one time per clip.
#include "engine/core/World.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PromoMovement, GlidesAtItsSpeedAndLandsExactlyOnTheTarget) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Prop","position":[0,0,0],
        "components":[{"type":"PromoMovement","target":[3,0,4],"speed":5}]}]})")));
    h.StepSeconds(0.5);
    EXPECT_NEAR(engine::Distance(h.Find("Prop")->transform().position(), {0.f, 0.f, 0.f}), 2.5f, 0.1f);
    h.StepSeconds(1.0);
    const engine::Vec3 at = h.Find("Prop")->transform().position();
    EXPECT_EQ(at, engine::Vec3(3.f, 0.f, 4.f));
}

TEST(PromoAllAnimation, AClipWithoutItsStartTimeIsAClearLoadError) {
    gametest::GameHarness h;
    const auto loaded = h.LoadSceneJson(R"({"objects":[{"name":"Promo",
        "components":[{"type":"PromoAllAnimation","nameAnim":["A","B"],"startAnim":[1]}]}]})");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("one start time per clip, got 2 clips and 1 times"), std::string::npos) << loaded.error();
}

}  // namespace
}  // namespace game
