// The walkable mesh: what geometry goes into it, the scene's settings, and the
// queries on it (paths, nearest points, straight walks).
#include "NavTestScenes.h"
#include "../../support/LogCapture.h"

#include "engine/core/Primitives.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/Navigation.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace engine;

namespace {

// Looks the Navigation system up in the harness's world on each call and dereferences it directly,
// so the world must have one. The tests load a scene first, then read the mesh through here, and
// call Build() themselves where the geometry or the thread count changes after the load.
Navigation& Nav(Harness& h) { return *h.world().system<Navigation>(); }

// ---------------------------------------------------------------- what is built from

struct SourceCase {
    // Doubles as the suffix of the generated test name, so it must be unique in the table and keep
    // to letters, digits and underscores.
    const char* name;
    const char* objects;  // the scene's objects
    bool walkable;        // whether a mesh comes out
};
// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class MeshSources : public ::testing::TestWithParam<SourceCase> {};

// The load must succeed even where no mesh is expected: geometry that gives nothing to walk on is
// not an error. Each walkable case puts its top surface at y = 0 over the origin, which is why one
// sample point serves them all.
TEST_P(MeshSources, OnlyMarkedSolidGeometryIsWalked) {
    Harness h;
    testsupport::LogCapture log;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects":[)") + GetParam().objects + "]}")));
    EXPECT_EQ(Nav(h).hasMesh(), GetParam().walkable);
    if (GetParam().walkable) {
        EXPECT_TRUE(Nav(h).SamplePosition({0.f, 0.f, 0.f}, 1.f));
    }
}

// A macro and not a constant, because neighbouring string literals are joined only at compile
// time. The braces are left to the text around it, so the Trigger case can add its own field
// before closing the component.
#define FLOOR_BOX R"("type":"BoxCollider","size":[10,0.2,10])"
// Most rows give the same 10 x 0.2 x 10 m floor by another route. ScaledUnitBox gets there by
// scale alone, from a collider with no size given. BigSphereTop has its centre at y = -20 and a
// radius of 20, so its top touches y = 0 and slopes gently there: 5 m out it is about 14 degrees,
// against the 60 of SteepRoof.
INSTANTIATE_TEST_SUITE_P(
    Sources, MeshSources,
    ::testing::Values(
        SourceCase{"Unmarked", R"({"name":"F","position":[0,-0.1,0],"components":[{)" FLOOR_BOX "}]}", false},
        SourceCase{"Marked", R"({"name":"F","position":[0,-0.1,0],"components":[{"type":"NavMeshStatic"},{)" FLOOR_BOX
                             "}]}",
                   true},
        SourceCase{"Trigger", R"({"name":"F","position":[0,-0.1,0],"components":[{"type":"NavMeshStatic"},{)" FLOOR_BOX
                              R"(,"trigger":true}]})",
                   false},
        SourceCase{"BlockingOnly",
                   R"({"name":"F","position":[0,-0.1,0],"components":[{"type":"NavMeshStatic","walkable":false},{)" FLOOR_BOX
                   "}]}",
                   false},
        SourceCase{"MarkedParent", R"({"name":"House","components":[{"type":"NavMeshStatic"}],"children":[
                       {"name":"F","position":[0,-0.1,0],"components":[{)" FLOOR_BOX "}]}]}",
                   true},
        SourceCase{"InactiveChild", R"({"name":"House","components":[{"type":"NavMeshStatic"}],"children":[
                       {"name":"F","active":false,"position":[0,-0.1,0],"components":[{)" FLOOR_BOX "}]}]}",
                   false},
        SourceCase{"ScaledUnitBox", R"({"name":"F","position":[0,-0.1,0],"scale":[10,0.2,10],
                       "components":[{"type":"NavMeshStatic"},{"type":"BoxCollider"}]})",
                   true},
        SourceCase{"MeshColliderPlane", R"({"name":"F","components":[{"type":"NavMeshStatic"},
                       {"type":"MeshRenderer","shape":"plane"},{"type":"MeshCollider"}]})",
                   true},
        SourceCase{"MeshColliderWithoutRenderer",
                   R"({"name":"F","components":[{"type":"NavMeshStatic"},{"type":"MeshCollider"}]})", false},
        SourceCase{"BigSphereTop", R"({"name":"F","position":[0,-20,0],"components":[{"type":"NavMeshStatic"},
                       {"type":"SphereCollider","radius":20}]})",
                   true},
        SourceCase{"SteepRoof", R"({"name":"F","rotation":[0,0,60],"components":[{"type":"NavMeshStatic"},{)" FLOOR_BOX
                                "}]}",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });
#undef FLOOR_BOX

TEST(NavigationBuild, BlockingGeometryUnderAWalkableMarkerCutsTheFloor) {
    // A table marked blocking in a walkable room: the floor round it stays,
    // the floor under it (and the table top) is gone.
    Harness h;
    // The last field of the second box is walkable = false, so BoxJson gives the table a
    // NavMeshStatic of its own, which has to win over the walkable one on the house root.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson({{0.f, -0.1f, 0.f, 10.f, 0.2f, 10.f}, {0.f, 0.4f, 0.f, 2.f, 0.8f, 2.f, false}}))));
    EXPECT_TRUE(Nav(h).SamplePosition({3.f, 0.f, 0.f}, 0.2f));
    // The table covers x and z from -1 to 1, so the nearest floor is at least 1 m off, twice the
    // reach of 0.5. On the next line the floor lies 0.8 m below the table top, out of reach as
    // well.
    EXPECT_FALSE(Nav(h).SamplePosition({0.f, 0.f, 0.f}, 0.5f));
    EXPECT_FALSE(Nav(h).SamplePosition({0.f, 0.8f, 0.f}, 0.5f));
}

TEST(NavigationBuild, RebuildsOnDemandWithTheGeometryAsItIsNow) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson(navtest::TwoRooms()))));
    NavMeshPath path;
    ASSERT_TRUE(Nav(h).CalculatePath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    // Something heavy is pushed into the doorway.
    GameObject* crate = h.world().CreateObject("Crate");
    crate->transform().SetPosition({0.f, 0.5f, 0.f});
    // The crate spans z -1..1 and the door z -0.8..0.8, so no gap is left on either side. Its
    // middle at y = 0.5 stands it on the floor.
    crate->AddComponent<BoxCollider>()->SetSize(Vec3(1.f, 1.f, 2.f));
    // The crate is created outside the house root and inherits no marker from it, so it needs its
    // own to count as blocking geometry.
    crate->AddComponent<NavMeshStatic>()->walkable = false;
    ASSERT_TRUE(Nav(h).Build());
    // A partial path still returns true; the status is what tells it from a complete one.
    ASSERT_TRUE(Nav(h).CalculatePath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST(NavigationBuild, TheMeshIsTheSameOnAnyNumberOfThreads) {
    Harness h;
    // Fine cells make many tiles for the threads to share.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(
        navtest::SceneJson(navtest::RoomsWithCellAndPlatform(), "", R"({"navigation":{"cellSize":0.1}})"))));
    // Sets the thread count before building, then returns the polygon count with the corners of
    // one path. That path runs from one corner of the house to the opposite one, through the door
    // and round the closed cell, so it bends and has corners worth comparing.
    auto corners = [&](int threads) {
        Nav(h).buildThreads = threads;
        EXPECT_TRUE(Nav(h).Build());
        NavMeshPath path;
        Nav(h).CalculatePath({-9.f, 0.f, 4.f}, {9.f, 0.f, -4.f}, path);
        return std::make_pair(Nav(h).lastBuild().polygons, path.corners);
    };
    const auto single = corners(1);
    // Reads the build that corners(1) has just made. More than four tiles means that even the
    // four-thread build has more tiles than threads.
    EXPECT_GT(Nav(h).lastBuild().tiles, 4);
    // The pairs are compared exactly, corner coordinates included, with no tolerance: the order in
    // which threads finish must not show in the result.
    EXPECT_EQ(corners(4), single);
    EXPECT_EQ(corners(3), single);
}

// ---------------------------------------------------------------- settings

TEST(NavigationSettings, SceneSettingsShapeTheMesh) {
    // An agent of radius 0.8 no longer fits through the 1.6 m door.
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(
        navtest::SceneJson(navtest::TwoRooms(), "", R"({"navigation":{"agentRadius":0.85,"cellSize":0.1}})"))));
    // A radius of 0.85 needs 1.7 m of width, 0.1 m more than the door has. The height is not in
    // the JSON, so it must keep the default of NavSettings.
    EXPECT_FLOAT_EQ(Nav(h).settings().agentRadius, 0.85f);
    EXPECT_FLOAT_EQ(Nav(h).settings().cellSize, 0.1f);
    EXPECT_FLOAT_EQ(Nav(h).settings().agentHeight, NavSettings{}.agentHeight);
    NavMeshPath path;
    ASSERT_TRUE(Nav(h).CalculatePath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

struct BadSettingCase {
    const char* name;
    // Spliced in as the whole value of "navigation", braces included, so that a row can also pass
    // something that is not an object.
    const char* navigation;
    const char* mentioned;  // what the error line must name
};
void PrintTo(const BadSettingCase& c, std::ostream* os) { *os << c.name; }

class BadSettings : public ::testing::TestWithParam<BadSettingCase> {};

// Like every other bad field, a bad setting stops the load and the scene in play stays.
TEST_P(BadSettings, StopTheLoadWithOneLine) {
    Harness h;
    // A good scene goes in first, under another name, so there is something in play for the failed
    // load to leave alone. The second scene differs from it only in the bad setting and the name.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson(navtest::TwoRooms(), "", "{}"), "hall")));
    const auto loaded = h.LoadSceneJson(
        navtest::SceneJson(navtest::TwoRooms(), "", std::string(R"({"navigation":)") + GetParam().navigation + "}"),
        "cellar");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().find('\n'), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("cellar"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find(GetParam().mentioned), std::string::npos) << loaded.error();
    // Scene name and mesh are both checked, since a load that failed half way could keep one and
    // lose the other.
    EXPECT_EQ(h.world().activeSceneName(), "hall");
    EXPECT_TRUE(Nav(h).hasMesh());
}

// Each row breaks one rule: a misspelt key, text for a number, a value out of range, an array for
// the object. The range text stops before the limits, so these can change without touching the
// test.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettings,
    ::testing::Values(BadSettingCase{"UnknownKey", R"({"agentRadiu":0.3})", "unknown key \"agentRadiu\""},
                      BadSettingCase{"NotANumber", R"({"agentRadius":"wide"})", "agentRadius must be a number"},
                      BadSettingCase{"OutOfRange", R"({"agentRadius":-1})", "agentRadius must be between"},
                      BadSettingCase{"NotAnObject", R"([0.4])", "must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- queries

class NavigationQueries : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the queries do not run on a
    // world without a mesh.
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(navtest::SceneJson(navtest::RoomsWithCellAndPlatform()))));
        ASSERT_TRUE(Nav(h).hasMesh());
    }
    // GoogleTest builds a new fixture object for each test, so each one gets its own world.
    Harness h;
};

struct PathCase {
    const char* name;
    Vec3 from, to;
    NavMeshPathStatus status;
    Vec3 end;        // where the path must end
    // Tight where the path reaches its target, wider for partial paths, whose end depends on the
    // cell size and the agent's radius. Neither this nor end is read for an invalid path.
    float tolerance;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time, next to the one from NavigationQueries.
class PathStatuses : public NavigationQueries, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathStatuses, EndWhereTheyCan) {
    const PathCase& c = GetParam();
    NavMeshPath path;
    path.corners.assign(3, Vec3(9.f));  // a reused path starts over
    EXPECT_EQ(Nav(h).CalculatePath(c.from, c.to, path), c.status != NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavMeshPathStatus::PathInvalid) {
        EXPECT_TRUE(path.corners.empty());
        return;
    }
    ASSERT_GE(path.corners.size(), 2u);
    // Only x and z are compared, as the mesh may lie slightly off the given height. The end is
    // compared in all three axes, so TargetAtHeadHeight must come down from y = 1.6 to the floor.
    EXPECT_LT(glm::length(Vec2(path.corners.front().x - c.from.x, path.corners.front().z - c.from.z)), 0.05f);
    EXPECT_LT(Distance(path.corners.back(), c.end), c.tolerance)
        << path.corners.back().x << " " << path.corners.back().y << " " << path.corners.back().z;
}

// Partial ends stand an agent's radius off the obstacle. The cell's west wall has its face at 4 -
// 0.1 = 3.9 and the path stops near 3.5; the platform ends at z = -1 and the path stops near -0.6.
// TargetFarOff lies 30 m beyond the floor's edge at x = 10.
INSTANTIATE_TEST_SUITE_P(
    Table, PathStatuses,
    ::testing::Values(
        PathCase{"ThroughTheDoor", {-6, 0, 3}, {6, 0, 3}, NavMeshPathStatus::PathComplete, {6, 0, 3}, 0.05f},
        PathCase{"TargetAtHeadHeight", {-6, 0, 3}, {6, 1.6f, 3}, NavMeshPathStatus::PathComplete, {6, 0, 3}, 0.05f},
        // Short of the walled-in cell: at its west wall, the side that faces the start.
        PathCase{"IntoTheClosedCell", {-6, 0, 0}, {5, 0, 0}, NavMeshPathStatus::PathPartial, {3.5f, 0, 0}, 0.25f},
        // At the foot of the platform, nearest the point on top.
        PathCase{"OntoTheRaisedPlatform", {-2, 0, 3}, {-6.5f, 1.5f, -1.5f}, NavMeshPathStatus::PathPartial,
                 {-6.5f, 0, -0.6f}, 0.25f},
        PathCase{"TargetFarOff", {-6, 0, 3}, {40, 0, 3}, NavMeshPathStatus::PathInvalid, {}, 0.f},
        PathCase{"StartHighAbove", {-6, 9, 3}, {6, 0, 3}, NavMeshPathStatus::PathInvalid, {}, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The point hangs 0.7 m above the floor: a reach of 1 finds the spot straight below with x and z
// unchanged, a reach of 0.5 finds nothing.
TEST_F(NavigationQueries, SamplePositionFindsTheFloorWithinReach) {
    const auto onFloor = Nav(h).SamplePosition({-6.f, 0.7f, 3.f}, 1.f);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->x, -6.f, 1e-3f);
    EXPECT_NEAR(onFloor->y, 0.f, 0.02f);
    EXPECT_NEAR(onFloor->z, 3.f, 1e-3f);
    EXPECT_FALSE(Nav(h).SamplePosition({-6.f, 0.7f, 3.f}, 0.5f));
    // Inside the middle wall the nearest floor is beside it.
    const auto besideWall = Nav(h).SamplePosition({0.f, 0.f, 3.f}, 1.f);
    ASSERT_TRUE(besideWall);
    // The wall's face is at 0.1 and the mesh keeps the agent's radius away from it. Both sides are
    // equally near, hence the absolute value.
    EXPECT_NEAR(std::fabs(besideWall->x), 0.5f, 0.15f);
}

TEST_F(NavigationQueries, RaycastStopsAtTheWallAndPassesTheDoor) {
    // An empty result means the way is clear. The end at x = 2 stops short of the closed cell,
    // whose wall would be hit at x = 4.
    EXPECT_FALSE(Nav(h).Raycast({-6.f, 0.f, 0.f}, {2.f, 0.f, 0.f}));  // straight through the door
    const auto hit = Nav(h).Raycast({-6.f, 0.f, 3.f}, {2.f, 0.f, 3.f});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, -0.5f, 0.15f);
    EXPECT_NEAR(hit->z, 3.f, 1e-3f);
}

}  // namespace
