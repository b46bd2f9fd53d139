// The grandmother in chapter 1's house: where she starts, that she reaches
// each of her search points on foot, and that she never stands in the way of
// the player's presses.
#include "../../support/LogCapture.h"
#include "tests/support/Loaded.h"
#include "GrandmaStage.h"
#include "tests/game/FreshProcess.h"
#include "tests/game/GameHarness.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::testing {
namespace {

// Loads the chapter once and shares it among the tests below, so each test finds her where the
// previous one left her. A new test must set the position, target and state it relies on.
class GrandmaInChapterOne : public ::testing::Test {
protected:
    // The sharing is set up first and the mode chosen before the load, so that her very first step
    // already runs in mode 0. The load result is kept and judged in SetUp.
    static void SetUpTestSuite() {
        testsupport::LogCapture log;
        gametest::ShareStateAcrossSuite();
        VariblesGlobal::GameMode = 0;  // she walks her rounds without minding the player
        harness_ = std::make_unique<gametest::GameHarness>();
        loaded_ = harness_->LoadScene("game");
        harness_->Step();
    }
    // Destroys the harness while the program is still running, instead of leaving it to the
    // destruction of statics at exit.
    static void TearDownTestSuite() {
        harness_.reset();
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so after a failed load no test
    // goes on to search an empty world.
    void SetUp() override { ASSERT_TRUE(Loaded(loaded_)); }

    static engine::Harness& h() { return *harness_; }
    static engine::GameObject* Ma() { return h().Find("GrandMA"); }

    static std::unique_ptr<engine::Harness> harness_;
    static engine::Result<void> loaded_;
};
std::unique_ptr<engine::Harness> GrandmaInChapterOne::harness_;
engine::Result<void> GrandmaInChapterOne::loaded_;

// Checks the state after a single step. It has to run ahead of ReachesEverySearchPoint, which
// overwrites the shared walk target; GoogleTest keeps the order of declaration unless told to
// shuffle.
TEST_F(GrandmaInChapterOne, StartsAtHerPointAndHeadsForTheKitchenTable) {
    ASSERT_NE(Ma(), nullptr);
    auto* ma = Ma()->GetComponent<HumanMa>();
    ASSERT_NE(ma, nullptr);
    const engine::Vec3 start = h().Find("Points/GrandMAStart")->transform().position();
    EXPECT_LT(glm::distance(ma->HumanMaPos, start), 0.1f);
    EXPECT_EQ(HumanMa::PositionGo, h().Find("table45")->transform().position());
    EXPECT_NE(ma->CameraGrandMA.Get(), nullptr);
    EXPECT_FALSE(ma->CameraGrandMA->activeSelf());
    EXPECT_EQ(ma->m_FootstepSounds.size(), static_cast<size_t>(GrandmotherBase::kFootstepClips));
}

// Each point lies on or beside the walkable mesh, close enough that she
// arrives within 1.3 of it and searches there.
TEST_F(GrandmaInChapterOne, ReachesEverySearchPoint) {
    ASSERT_NE(Ma(), nullptr);
    auto* ma = Ma()->GetComponent<HumanMa>();
    const engine::Vec3 start = h().Find("Points/GrandMAStart")->transform().position();
    for (const char* name : {"table45", "Low_Poly_Food_coffeePot", "GM_CAR", "kitchenFridge", "sideTable_4"}) {
        const engine::Vec3 point = h().Find(name)->transform().position();
        // Every pass starts from the same spot. State goes back to 0 because the pass before ended
        // in 1, the very value waited for below, and the wait could then be met without a walk.
        ma->TeleporteT(start);
        HumanMa::PositionGo = point;
        ma->State = 0;
        // The limit of 3600 steps turns an unreachable point into a failure instead of an endless
        // loop. The checks that follow are not fatal, so the remaining points are still tried.
        const bool arrived = h().StepUntil([&] { return ma->State == 1; }, 60 * 60);
        EXPECT_TRUE(arrived) << name << ": she stops at " << Json(Ma()->transform().position());
        EXPECT_LE(glm::distance(Ma()->transform().position(), point), GrandmotherBase::kArrive) << name;
    }
}

TEST_F(GrandmaInChapterOne, PressesAndOtherSightLinesPassThroughHer) {
    ASSERT_NE(Ma(), nullptr);
    const engine::Vec3 at = Ma()->transform().position();
    auto& physics = engine::Physics::Of(h().world());
    // The complement of the one layer: the ray may hit everything except "Ignore Raycast".
    const uint32_t pressMask = ~engine::Layers::Mask({"Ignore Raycast"});
    for (float height : {0.5f, 1.1f, 1.6f}) {
        // The ray starts 1 m from her along z and runs 2 m, so it passes through her position and
        // ends 1 m beyond. Furniture in its way may be hit; only a hit on her or one of her
        // children fails.
        const engine::Vec3 from = at + engine::Vec3(0.f, height, -1.f);
        auto hit = physics.Raycast(from, {0.f, 0.f, 1.f}, 2.f, pressMask);
        if (hit) {
            EXPECT_FALSE(hit->transform().IsChildOf(Ma()->transform())) << "at " << height << " m";
        }
    }
}

}  // namespace
}  // namespace game::testing
