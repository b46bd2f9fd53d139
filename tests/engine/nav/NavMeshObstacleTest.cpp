// Carving obstacles: a pane-sized box across an agent's straight way, switched
// on and off, overlapping another, destroyed, and switched on under its feet.
#include "NavTestScenes.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/Navigation.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A pane 2 m wide, standing across the way at x = 0 (z -1..1); no collider,
// so only the obstacle keeps agents off it.
std::string PaneJson(const char* name, float z, bool enabled) {
    return std::string(R"({"name":")") + name + R"(","position":[0,0.5,)" + std::to_string(z) +
           R"(],"components":[{"type":"NavMeshObstacle","shape":"box","size":[0.05,1,2],"center":[0,0,0],"carve":true,"enabled":)" +
           (enabled ? "true" : "false") + "}]}";
}

const Vec3 kStart{-6.f, 0.f, 0.f}, kGoal{6.f, 0.f, 0.f};

class ObstacleTest : public ::testing::Test {
protected:
    Harness h;

    void Load(const std::string& extra) {
        // A floor 20 × 8 m: room to go round the pane on either side.
        const std::vector<navtest::Box> floor{{0.f, -0.1f, 0.f, 20.f, 0.2f, 8.f}};
        ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson(floor, extra))));
        ASSERT_TRUE(nav()->hasMesh());
    }
    Navigation* nav() { return h.world().system<Navigation>(); }
    NavMeshObstacle* obstacle(const char* name) { return h.Find(name)->GetComponent<NavMeshObstacle>(); }

    // Where a path from start to goal crosses the pane's line x = 0.
    float CrossingZ() {
        NavMeshPath path;
        EXPECT_TRUE(nav()->CalculatePath(kStart, kGoal, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const Vec3 a = path.corners[i - 1], b = path.corners[i];
            if ((a.x < 0.f) != (b.x < 0.f)) return a.z + (b.z - a.z) * (-a.x / (b.x - a.x));
        }
        ADD_FAILURE() << "the path never crosses x = 0";
        return 0.f;
    }
    // The pane is 1 m either side of z = 0; an agent's middle keeps its radius more away.
    bool Blocked() { return std::fabs(CrossingZ()) > 1.f + nav()->settings().agentRadius - 0.05f; }
};

TEST_F(ObstacleTest, BlocksTheWayOnlyWhileEnabled) {
    Load(PaneJson("Pane", 0.f, false));
    EXPECT_NEAR(CrossingZ(), 0.f, 0.01f) << "disabled, the way is straight through";
    obstacle("Pane")->SetEnabled(true);
    EXPECT_TRUE(Blocked());
    obstacle("Pane")->SetEnabled(false);
    EXPECT_NEAR(CrossingZ(), 0.f, 0.01f);
    // Set at load, it carves at once; a later rebuild keeps it carved.
    obstacle("Pane")->SetEnabled(true);
    ASSERT_TRUE(nav()->Build());
    EXPECT_TRUE(Blocked());
}

TEST_F(ObstacleTest, OverlappingObstaclesHoldTheGroundUntilTheLastLetsGo) {
    Load(PaneJson("Pane", 0.f, true) + "," + PaneJson("Other", 0.3f, true));
    EXPECT_TRUE(Blocked());
    obstacle("Other")->SetEnabled(false);
    EXPECT_TRUE(Blocked()) << "the first pane still stands";
    obstacle("Other")->SetEnabled(true);
    h.world().Destroy(h.Find("Pane"));
    h.Step();
    EXPECT_TRUE(Blocked()) << "the other pane still stands";
    h.world().Destroy(h.Find("Other"));
    h.Step();
    EXPECT_NEAR(CrossingZ(), 0.f, 0.01f) << "both gone, the way is straight again";
}

TEST_F(ObstacleTest, AnAgentWalkingAcrossPlansAgainWhenItIsSwitchedOn) {
    Load(PaneJson("Pane", 0.f, false) +
         R"(,{"name":"Agent","position":[-6,0,0],"components":[{"type":"NavMeshAgent"}]})");
    auto* agent = h.Find("Agent")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(kGoal));
    ASSERT_TRUE(h.StepUntil([&] { return agent->transform().position().x > -3.f; }, 60 * 5));
    EXPECT_NEAR(agent->transform().position().z, 0.f, 0.01f) << "walking straight while the pane is off";

    obstacle("Pane")->SetEnabled(true);
    float crossingZ = 0.f;
    for (int i = 0; i < 60 * 10 && Distance(agent->transform().position(), kGoal) > 0.05f; ++i) {
        const Vec3 before = agent->transform().position();
        h.Step();
        const Vec3 after = agent->transform().position();
        if (before.x < 0.f && after.x >= 0.f) crossingZ = after.z;
    }
    EXPECT_LT(Distance(agent->transform().position(), kGoal), 0.05f);
    EXPECT_GT(std::fabs(crossingZ), 1.f + nav()->settings().agentRadius - 0.05f);
}

}  // namespace
