// Agents on the walkable mesh: walking through a doorway, up a ramp, towards
// targets they cannot reach; stop, resume, reset, warp and switching off.
#include "NavTestScenes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

std::string AgentJson(const Vec3& at, const std::string& fields = "") {
    return R"({"name":"Agent","position":[)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
           std::to_string(at.z) + R"(],"components":[{"type":"NavMeshAgent")" + (fields.empty() ? "" : "," + fields) +
           "}]}";
}

class AgentTest : public ::testing::Test {
protected:
    Harness h;
    NavMeshAgent* agent = nullptr;

    void Load(const std::vector<navtest::Box>& boxes, const Vec3& start, const std::string& fields = "") {
        const auto error = h.LoadSceneJson(navtest::SceneJson(boxes, AgentJson(start, fields)));
        ASSERT_FALSE(error) << *error;
        ASSERT_TRUE(h.world().system<Navigation>()->hasMesh());
        agent = h.Find("Agent")->GetComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
    }
    Vec3 position() const { return agent->transform().position(); }
    // Steps until the agent has stood still for half a second; false if it never does.
    bool StepUntilSettled(int maxFrames) {
        Vec3 last = position();
        int still = 0;
        for (int i = 0; i < maxFrames; ++i) {
            h.Step();
            still = Distance(position(), last) < 1e-5f ? still + 1 : 0;
            last = position();
            if (still >= 30) return true;
        }
        return false;
    }
    static float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(AgentTest, WalksThroughTheDoorwayToTheOtherRoom) {
    Load(navtest::TwoRooms(), {-6.f, 0.f, 3.f});
    const Vec3 target{6.f, 0.f, 3.f};
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(agent->pathPending());

    NavMeshPath path;
    agent->CopyCorners(path);
    ASSERT_GE(path.corners.size(), 3u);  // start, round the door, end
    bool throughDoor = false;
    for (const Vec3& c : path.corners) throughDoor |= std::fabs(c.x) < 0.6f && std::fabs(c.z) < 0.8f;
    EXPECT_TRUE(throughDoor);

    float fastest = 0.f, lowestX = 0.f;
    bool crossedInDoor = true;
    for (int i = 0; i < 60 * 10 && Flat(position(), target) > 0.01f; ++i) {
        const float before = position().x;
        h.Step();
        fastest = std::max(fastest, glm::length(agent->velocity()));
        lowestX = std::min(lowestX, position().x);
        if ((before < 0.f) != (position().x < 0.f)) crossedInDoor = std::fabs(position().z) < 0.8f;
    }
    EXPECT_LT(Flat(position(), target), 0.01f);
    EXPECT_NEAR(position().y, 0.f, 0.15f);
    EXPECT_TRUE(crossedInDoor);
    EXPECT_LE(fastest, agent->speed + 1e-3f);
    EXPECT_GT(fastest, agent->speed - 0.1f);
    // Standing at the end, the path is kept and nothing moves.
    EXPECT_TRUE(StepUntilSettled(60));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 0.f, 0.02f);
    EXPECT_EQ(agent->velocity(), Vec3(0.f));
}

}  // namespace
