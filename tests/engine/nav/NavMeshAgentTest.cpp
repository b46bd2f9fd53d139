// Agents on the walkable mesh: walking through a doorway, up a ramp, towards
// targets they cannot reach; stop, resume, reset, warp and switching off.
#include "NavTestScenes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace engine;

namespace {

// One scene object as JSON, so several can be joined with commas in one scene. fields are raw
// members for the agent component, written without a leading comma, since it is put in here only
// when there are any.
std::string AgentJson(const Vec3& at, const std::string& fields = "") {
    return R"({"name":"Agent","position":[)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
           std::to_string(at.z) + R"(],"components":[{"type":"NavMeshAgent")" + (fields.empty() ? "" : "," + fields) +
           "}]}";
}

class AgentTest : public ::testing::Test {
protected:
    Harness h;
    NavMeshAgent* agent = nullptr;

    // Hands the agent over through the member because gtest's ASSERT macros need a function that
    // returns void. The mesh is checked first, so a scene that gave none fails here and not later
    // as a refused destination.
    void Load(const std::vector<navtest::Box>& boxes, const Vec3& start, const std::string& fields = "") {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson(boxes, AgentJson(start, fields)))));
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
            // A move of 1e-5 or more starts the count again, so a pause shorter than 30 frames in
            // a row, half a second at 60 steps a second, does not pass for settled.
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
    EXPECT_EQ(agent->destination(), target);

    // 99 lies far outside the doorway, so an agent that never crosses x = 0 fails the check on the
    // door below instead of passing it unseen.
    float fastest = 0.f, crossingZ = 99.f;
    for (int i = 0; i < 60 * 10 && Flat(position(), target) > 0.01f; ++i) {
        const float before = position().x;
        h.Step();
        fastest = std::max(fastest, glm::length(agent->velocity()));
        if (before < 0.f && position().x >= 0.f) crossingZ = position().z;
        EXPECT_NEAR(position().y, 0.f, 0.02f);
    }
    EXPECT_LT(Flat(position(), target), 0.01f);
    EXPECT_LT(std::fabs(crossingZ), 0.8f);  // the door spans z -0.8..0.8
    EXPECT_LE(fastest, agent->speed + 1e-3f);
    EXPECT_GT(fastest, agent->speed - 0.1f);
    // At the end the path is kept and nothing moves.
    EXPECT_TRUE(StepUntilSettled(60));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 0.f, 0.02f);
    EXPECT_EQ(agent->velocity(), Vec3(0.f));
}

struct UnreachableCase {
    const char* name;
    Vec3 start, target;
    Vec3 nearest;  // the reachable point nearest to the target
};
// gtest finds this by argument-dependent lookup and prints the name in its messages; without it a
// case shows as raw bytes.
void PrintTo(const UnreachableCase& c, std::ostream* os) { *os << c.name; }

class Unreachable : public AgentTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(Unreachable, WalksToTheNearestPointAndStaysThere) {
    const UnreachableCase& c = GetParam();
    Load(navtest::RoomsWithCellAndPlatform(), c.start);
    // A target that can't be reached is still accepted; only the status tells the caller that the
    // path ends short of it.
    ASSERT_TRUE(agent->SetDestination(c.target));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(StepUntilSettled(60 * 15));
    EXPECT_LT(Distance(position(), c.nearest), 0.25f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    // Asked again every frame, as chasing behaviours do, it still stands still:
    // a stuck test on its position fires.
    const Vec3 settled = position();
    for (int i = 0; i < 120; ++i) {
        agent->SetDestination(c.target);
        h.Step();
    }
    EXPECT_LT(Distance(position(), settled), 0.001f);
    EXPECT_EQ(agent->velocity(), Vec3(0.f));
}

// The closed cell stops the agent 1.5 short of the target along x. The platform is 1.5 above the
// floor, so there the nearest point is on the floor beside it, 0.9 away in z. The case names
// become test names, which gtest needs to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Targets, Unreachable,
                         ::testing::Values(UnreachableCase{"ClosedCell", {-6, 0, 0}, {5, 0, 0}, {3.5f, 0, 0}},
                                           UnreachableCase{"RaisedPlatform", {-2, 0, 3}, {-6.5f, 1.5f, -1.5f},
                                                           {-6.5f, 0, -0.6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The object stands baseOffset above the mesh, while destinations are given at mesh height: the
// target at y 1.5 ends with the object at 1.5 + 1 = 2.5, and the start at y 1 is the floor at 0.
TEST_F(AgentTest, FollowsTheMeshUpARampRaisedByItsBaseOffset) {
    Load(navtest::FloorWithRamp(), {-5.f, 1.f, 0.f}, R"("baseOffset":1)");
    ASSERT_TRUE(agent->SetDestination({8.f, 1.5f, 0.f}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    bool sawMidRamp = false;
    for (int i = 0; i < 60 * 8; ++i) {
        h.Step();
        // The window is 0.2 wide. At the default pace of about 3.5 a second a step covers less
        // than 0.06, so no step can jump over it. Half-way up, the mesh is at 0.75, to which the
        // offset of 1 is added.
        if (std::fabs(position().x - 3.5f) < 0.1f) {
            sawMidRamp = true;
            EXPECT_NEAR(position().y, 1.f + 0.75f, 0.1f);
        }
    }
    EXPECT_TRUE(sawMidRamp);
    EXPECT_NEAR(position().x, 8.f, 0.02f);
    EXPECT_NEAR(position().y, 2.5f, 0.05f);
}

TEST_F(AgentTest, StopKeepsThePathAndResumeWalksOn) {
    Load(navtest::TwoRooms(), {-6.f, 0.f, 3.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(1.0);
    agent->Stop();
    h.Step();
    const Vec3 stoppedAt = position();
    h.StepSeconds(1.0);
    EXPECT_EQ(position(), stoppedAt);
    EXPECT_EQ(agent->velocity(), Vec3(0.f));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(agent->isStopped);

    agent->Resume();
    // The walk is about 13 long by way of the door, under four seconds at the default pace, so six
    // leave room to spare.
    h.StepSeconds(6.0);
    EXPECT_LT(Flat(position(), {6.f, 0.f, 3.f}), 0.01f);
}

TEST_F(AgentTest, ResetPathStandsStillAndLiftsTheStop) {
    Load(navtest::TwoRooms(), {-6.f, 0.f, 3.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(0.5);
    agent->Stop();
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->isStopped);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    // Zero without a path as well as on arrival, so the distance alone does not tell the two
    // apart; hasPath does.
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    const Vec3 here = position();
    h.StepSeconds(1.0);
    EXPECT_EQ(position(), here);
    // A new destination is walked to at once.
    ASSERT_TRUE(agent->SetDestination({-6.f, 0.f, -3.f}));
    h.StepSeconds(4.0);
    EXPECT_LT(Flat(position(), {-6.f, 0.f, -3.f}), 0.01f);
}

TEST_F(AgentTest, WarpPlacesAtOnceWithoutAPath) {
    Load(navtest::TwoRooms(), {-6.f, 0.f, 3.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(0.5);
    // The point is 0.3 above the floor and the agent ends on the floor, so Warp takes a place on
    // the mesh close to the point rather than the point itself.
    ASSERT_TRUE(agent->Warp({5.f, 0.3f, -3.f}));
    EXPECT_NEAR(Distance(position(), {5.f, 0.f, -3.f}), 0.f, 0.02f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vec3(0.f));
    h.StepSeconds(1.0);
    EXPECT_NEAR(Distance(position(), {5.f, 0.f, -3.f}), 0.f, 0.02f);
    // Nowhere near the mesh: refused, nothing moves.
    const Vec3 here = position();
    EXPECT_FALSE(agent->Warp({50.f, 0.f, 50.f}));
    EXPECT_EQ(position(), here);
}

TEST_F(AgentTest, TeleportingInPlaceFreezesAndTheNextDestinationWalks) {
    // What the adversaries do every paused frame: stop, clear, warp, aim at
    // the spot and put the object there.
    Load(navtest::TwoRooms(), {-6.f, 0.f, 3.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(0.5);
    Vec3 frozenAt;
    for (int i = 0; i < 60; ++i) {
        const Vec3 p = agent->transform().position();
        // Only the first place is kept, while each pass starts from where the agent is by then. A
        // tiny drift per frame would therefore add up over the 60 passes and show below.
        if (i == 0) frozenAt = p;
        agent->Stop();
        // ResetPath undoes the Stop before it, so the agent is free to walk during the step. It
        // stays because its destination is its own spot, and the walk after the loop needs no
        // Resume.
        agent->ResetPath();
        agent->Warp(p);
        agent->SetDestination(p);
        agent->transform().SetPosition(p);
        h.Step();
    }
    EXPECT_LT(Distance(position(), frozenAt), 1e-4f);
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(6.0);
    EXPECT_LT(Flat(position(), {6.f, 0.f, 3.f}), 0.01f);
}

TEST_F(AgentTest, MovedFromOutsideItCarriesOnFromThere) {
    Load(navtest::TwoRooms(), {-6.f, 0.f, 3.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(0.5);
    agent->transform().SetPosition({4.f, 0.f, -4.f});  // already in the other room
    h.Step();
    // One step may already have walked a little, at most about 0.06; much more would mean the
    // agent was pulled back to its old path.
    EXPECT_LT(Flat(position(), {4.f, 0.f, -4.f}), 0.1f);
    h.StepSeconds(3.0);
    // The destination outlives the move. From (4, -4) to (6, 3) is about 7.3, some two seconds of
    // the three given.
    EXPECT_LT(Flat(position(), {6.f, 0.f, 3.f}), 0.01f);
}

struct SwitchOffCase {
    const char* name;
    void (*off)(NavMeshAgent&);
    void (*on)(NavMeshAgent&);
};
void PrintTo(const SwitchOffCase& c, std::ostream* os) { *os << c.name; }

class SwitchedOff : public AgentTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchedOff, StaysWhereItIsAndSnapsToTheMeshWhenBack) {
    Load(navtest::TwoRooms(), {-6.f, 0.f, 3.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(0.5);
    GetParam().off(*agent);
    agent->transform().SetPosition(position() + Vec3(0.f, 0.7f, 0.f));  // lifted, as a cut-scene might
    const Vec3 lifted = position();
    h.StepSeconds(1.0);
    EXPECT_EQ(position(), lifted);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({6.f, 0.f, 3.f}));

    GetParam().on(*agent);
    // The snap is looked for after a step: y goes from 0.7 back to 0 while x and z stay as they
    // were.
    h.Step();
    EXPECT_NEAR(position().y, 0.f, 0.02f);
    EXPECT_LT(Flat(position(), lifted), 1e-3f);
    EXPECT_FALSE(agent->hasPath());  // it forgot where it was going
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 3.f}));
    h.StepSeconds(6.0);
    EXPECT_LT(Flat(position(), {6.f, 0.f, 3.f}), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOff,
    ::testing::Values(SwitchOffCase{"Disabled", [](NavMeshAgent& a) { a.SetEnabled(false); },
                                    [](NavMeshAgent& a) { a.SetEnabled(true); }},
                      SwitchOffCase{"ObjectInactive", [](NavMeshAgent& a) { a.gameObject().SetActive(false); },
                                    [](NavMeshAgent& a) { a.gameObject().SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArrivalCase {
    const char* name;
    bool autoBraking;
    float stoppingDistance;
    float lateAtMost, lateAtLeast;  // its speed a tenth of a second before it stops
};
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class Arrival : public AgentTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, EndsAtTheStoppingDistanceBrakingWhenAsked) {
    const ArrivalCase& c = GetParam();
    Load(navtest::TwoRooms(), {-8.f, 0.f, 3.f},
         std::string(R"("autoBraking":)") + (c.autoBraking ? "true" : "false") +
             R"(,"stoppingDistance":)" + std::to_string(c.stoppingDistance));
    const Vec3 target{-1.f, 0.f, 3.f};
    ASSERT_TRUE(agent->SetDestination(target));
    std::vector<float> paces;
    for (int i = 0; i < 60 * 5; ++i) {
        h.Step();
        // Frames without movement are left out, so the end of the list is the last moving frame
        // and not the standing time after it.
        if (const float pace = glm::length(agent->velocity()); pace > 0.f) paces.push_back(pace);
    }
    EXPECT_NEAR(Flat(position(), target), c.stoppingDistance, 0.02f);
    // Measured to the target and not to the stopping point, so it reads 2 and not 0 where the
    // agent halts 2 short.
    EXPECT_NEAR(agent->remainingDistance(), c.stoppingDistance, 0.02f);
    // Guards the index below: with fewer than six entries the unsigned subtraction would wrap
    // round.
    ASSERT_GT(paces.size(), 6u);
    const float late = paces[paces.size() - 6];
    EXPECT_LE(late, c.lateAtMost);
    EXPECT_GE(late, c.lateAtLeast);
}

// Braking leaves a pace of at most 1.5 near the end. Without it the pace must still be close to
// the full 3.5, hence the narrow band from 3.4 to 3.51. A lower bound of 0 asks nothing.
INSTANTIATE_TEST_SUITE_P(Ends, Arrival,
                         ::testing::Values(ArrivalCase{"Braking", true, 0.f, 1.5f, 0.f},
                                           ArrivalCase{"BrakingShort", true, 2.f, 1.5f, 0.f},
                                           ArrivalCase{"FullTilt", false, 0.f, 3.51f, 3.4f},
                                           ArrivalCase{"FullTiltShort", false, 2.f, 3.51f, 3.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentTest, TurnsTowardsWhereItWalksAtItsAngularSpeed) {
    Load(navtest::TwoRooms(), {-8.f, 0.f, 3.f});  // facing +Z
    ASSERT_TRUE(agent->SetDestination({-2.f, 0.f, 3.f}));  // walking +X
    h.Step();
    // The turn is limited per step: angularSpeed is in degrees a second, so one step turns a
    // sixtieth of it. From +Z to +X is a yaw of +90.
    EXPECT_NEAR(agent->transform().eulerAngles().y, agent->angularSpeed / 60.f, 0.01f);
    EXPECT_NEAR(agent->transform().eulerAngles().x, 0.f, 1e-3f);
    h.StepSeconds(1.0);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.f, 0.01f);
}

TEST_F(AgentTest, SameStartSameMoves) {
    // Each run builds its own world, so nothing carries over from the first. The results come back
    // through references because the ASSERT inside needs a lambda that returns void.
    auto run = [](float& x, float& z) {
        Harness h;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson(navtest::RoomsWithCellAndPlatform(),
                                                              AgentJson({-6.f, 0.f, 3.f}) + "," +
                                                                  R"({"name":"B","position":[7,0,-4],"components":[{"type":"NavMeshAgent","speed":2}]})"))));
        h.Find("Agent")->GetComponent<NavMeshAgent>()->SetDestination({6.f, 0.f, 3.f});
        h.Find("B")->GetComponent<NavMeshAgent>()->SetDestination({-7.f, 0.f, -4.f});
        h.StepSeconds(2.5);
        x = h.Find("Agent")->transform().position().x + h.Find("B")->transform().position().x;
        z = h.Find("Agent")->transform().position().z + h.Find("B")->transform().position().z;
    };
    float x1, z1, x2, z2;
    run(x1, z1);
    run(x2, z2);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(z1, z2);
}

TEST_F(AgentTest, RemovedMidWalkLeavesTheOthersWalking) {
    ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson(
        navtest::TwoRooms(), AgentJson({-6.f, 0.f, 3.f}) + "," +
                                 R"({"name":"B","position":[-6,0,-3],"components":[{"type":"NavMeshAgent"}]})"))));
    // This scene does not go through Load, so the fixture's agent stays null and both agents are
    // looked up by name.
    NavMeshAgent* b = h.Find("B")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(h.Find("Agent")->GetComponent<NavMeshAgent>()->SetDestination({6.f, 0.f, 3.f}));
    ASSERT_TRUE(b->SetDestination({6.f, 0.f, -3.f}));
    h.StepSeconds(0.5);
    h.world().Destroy(h.Find("Agent"));
    h.StepSeconds(5.0);
    EXPECT_LT(Flat(b->transform().position(), {6.f, 0.f, -3.f}), 0.01f);
}

TEST(AgentWithoutMesh, RefusesDestinationsAndStaysPut) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Agent","position":[1,2,3],"components":[{"type":"NavMeshAgent"}]}]})")));
    auto* agent = h.Find("Agent")->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({5.f, 0.f, 0.f}));
    EXPECT_FALSE(agent->Warp({5.f, 0.f, 0.f}));
    EXPECT_FALSE(agent->isOnNavMesh());
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({5.f, 0.f, 0.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    h.Step(10);
    // y stays at 2: with no mesh there is nothing to snap the agent to.
    EXPECT_EQ(h.Find("Agent")->transform().position(), Vec3(1.f, 2.f, 3.f));
}

TEST(AgentFields, NegativeValuesAreRefusedByTheLoader) {
    Harness h;
    const auto loaded = h.LoadSceneJson(
        R"({"objects":[{"name":"Agent","components":[{"type":"NavMeshAgent","speed":-1}]}]})");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("speed"), std::string::npos) << loaded.error();
}

}  // namespace
