// GoTo: a walker set off towards its point when the scene starts.
#include "engine/nav/NavMeshAgent.h"
#include "engine/testing/Harness.h"
#include "game/core/GoTo.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using engine::Vec3;

// A walled yard: the walker has to go round the wall to reach the gate.
std::string Yard(const std::string& walker) {
    // The caller's walker text is spliced into the objects array, so it may hold several objects
    // separated by commas. The ground spans x and z from -10 to 10, while the wall covers x from
    // -5 to 5 at z 2. A straight line from z -4 to the gate at z 6 therefore hits the wall, but
    // both ends leave room to pass.
    return R"({"objects":[
        {"name":"Yard","components":[{"type":"NavMeshStatic"}],"children":[
            {"name":"Ground","position":[0,-0.1,0],"components":[{"type":"BoxCollider","size":[20,0.2,20]}]},
            {"name":"Wall","position":[0,1,2],"components":[{"type":"BoxCollider","size":[10,2,0.2]},
                                                            {"type":"NavMeshStatic","walkable":false}]}]},
        {"name":"Gate","position":[0,0,6]},
        )" + walker + "]}";
}

TEST(GoTo, WalksToThePointWhenTheSceneStarts) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Yard(R"({"name":"Walker","position":[0,0,-4],"components":[
        {"type":"NavMeshAgent"},{"type":"GoTo","PointGo":"Gate"}]})"))));
    auto* agent = h.Find("Walker")->GetComponent<engine::NavMeshAgent>();
    h.Step();
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->destination(), Vec3(0.f, 0.f, 6.f));
    // Round a wall end at x 5 the way is about 7.8 + 6.4 = 14.2 units, so eight seconds are enough
    // only above roughly 1.8 units per second.
    h.StepSeconds(8.0);
    const Vec3 p = h.Find("Walker")->transform().position();
    EXPECT_NEAR(p.x, 0.f, 0.02f);
    EXPECT_NEAR(p.z, 6.f, 0.02f);
}

TEST(GoTo, WithoutAPointOrAnAgentNothingHappens) {
    gametest::GameHarness h;
    // Each object lacks one half: Walker has an agent but no PointGo, Statue has a point but no
    // agent.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Yard(R"({"name":"Walker","position":[0,0,-4],"components":[
        {"type":"NavMeshAgent"},{"type":"GoTo"}]},
        {"name":"Statue","position":[3,0,-4],"components":[{"type":"GoTo","PointGo":"Gate"}]})"))));
    h.StepSeconds(1.0);
    EXPECT_FALSE(h.Find("Walker")->GetComponent<engine::NavMeshAgent>()->hasPath());
    // Compared exactly, because even a tiny drift would mean something moved the walker.
    EXPECT_EQ(h.Find("Walker")->transform().position().z, -4.f);
    EXPECT_EQ(h.Find("Statue")->transform().position(), Vec3(3.f, 0.f, -4.f));
}

}  // namespace
}  // namespace game
