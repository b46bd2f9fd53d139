// Her route is the scene's: the first walk target and the points she picks
// after each search, for every kind of route a chapter sets, and for a
// grandmother risen from her body.
#include "GrandmaStage.h"
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace game::testing {
namespace {

using engine::Vec3;

// These repeat the positions written as JSON in the tests below and are compared exactly, so a
// point moved in one place must be moved in the other.
const Vec3 kA{10.f, 0.f, 0.f}, kB{-10.f, 0.f, 0.f}, kC{0.f, 0.f, 10.f};
const Vec3 kSpot1{-8.f, 0.f, 4.f}, kSpot2{-8.f, 0.f, -4.f};
const Vec3 kStays{0.f};  // the stage's walk target before she starts

struct RouteCase {
    const char* what;
    const char* grandma;
    const char* name;
    const char* route;  // the GrandmotherRoute's fields, or none at all
    Vec3 first;
    std::set<std::tuple<float, float, float>> picks;  // every point she may choose, all of them seen
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would show up as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.what; }

// std::set needs an ordering, which a tuple supplies by comparing x, then y, then z. The floats
// are matched exactly, with no tolerance.
std::tuple<float, float, float> Key(const Vec3& v) { return {v.x, v.y, v.z}; }

class GrandmaRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(GrandmaRoute, GivesHerFirstTargetAndTheChoiceAfterEachSearch) {
    const RouteCase& c = GetParam();
    StageOptions o;
    o.grandma = c.grandma;
    o.name = c.name;
    o.extra = R"({"name":"PointA","position":[10,0,0]},{"name":"PointB","position":[-10,0,0]},
                 {"name":"PointC","position":[0,0,10]},
                 {"name":"Spot1","tag":"SpawnGrandMa","position":[-8,0,4]},
                 {"name":"Spot2","tag":"SpawnGrandMa","position":[-8,0,-4]},)";
    // A null route adds no route object at all, and then both the first target and every later
    // pick must stay at the stage's own value.
    if (c.route) o.extra += std::string(R"({"name":"Route","components":[{"type":"GrandmotherRoute",)") + c.route + "}]},";
    GrandmaStage s(o);
    s.Load();
    // This step lets her start and read the route. PointA is moved only afterwards, so the order
    // separates points fixed at the start from points read at each pick.
    s.h->Step();
    EXPECT_EQ(s.walkTarget(), c.first);

    // A route that fixes its points reads them once: a point moved later is not followed.
    s.h->Find("PointA")->transform().SetPosition({50.f, 0.f, 0.f});
    // With PointA now at x = 50, a route that names it yields (50, 0, 0), while the same point
    // under "pointsFixedAtStart" still yields (10, 0, 0).
    std::set<std::tuple<float, float, float>> picked;
    // The sets must be equal, so a stray point fails and so does an allowed one that never comes
    // up. With two points drawn evenly, sixty draws miss one with a chance of about 1 in 2^59.
    for (int i = 0; i < 60; ++i) {
        s.grandma().GeneratePosition();
        picked.insert(Key(s.walkTarget()));
    }
    EXPECT_EQ(picked, c.picks);
}

// The three "classicOnly" cases share one route and differ only in the grandmother: GrandMA takes
// PointC and the spots, while GrandMA_V2 and GrandMaNightmare act as if the scene had no route.
INSTANTIATE_TEST_SUITE_P(
    Chapters, GrandmaRoute,
    ::testing::Values(
        RouteCase{"NoRoute", "Objects/GrandMA", "GrandMA", nullptr, kStays, {Key(kStays)}},
        RouteCase{"NamedPoints", "Objects/GrandMA", "GrandMA", R"("firstTarget":"PointA","points":["PointB","PointC"])",
                  kA, {Key(kB), Key(kC)}},
        RouteCase{"NamedPointsFollowAMovedPoint", "Objects/GrandMA", "GrandMA", R"("points":["PointA","PointB"])", kStays,
                  {Key({50.f, 0.f, 0.f}), Key(kB)}},
        RouteCase{"PointsFixedAtStart", "Objects/GrandMA", "GrandMA",
                  R"("firstTarget":"PointA","points":["PointA","PointB"],"pointsFixedAtStart":true)", kA, {Key(kA), Key(kB)}},
        RouteCase{"SpawnSpots", "Objects/GrandMA", "GrandMA", R"("firstTarget":"PointC","spawnPoints":true)", kC,
                  {Key(kSpot1), Key(kSpot2)}},
        RouteCase{"ClassicOnlyRouteForTheClassicOne", "Objects/GrandMA", "GrandMA",
                  R"("firstTarget":"PointC","spawnPoints":true,"classicOnly":true)", kC, {Key(kSpot1), Key(kSpot2)}},
        RouteCase{"ClassicOnlyRouteIgnoredByTheSecondCopy", "Objects/GrandMA_V2", "GrandMA_V2",
                  R"("firstTarget":"PointC","spawnPoints":true,"classicOnly":true)", kStays, {Key(kStays)}},
        RouteCase{"ClassicOnlyRouteIgnoredByTheNightmareOne", "Objects/GrandMaNightmare", "GrandMaNightmare",
                  R"("firstTarget":"PointC","spawnPoints":true,"classicOnly":true)", kStays, {Key(kStays)}}),
    [](const auto& info) { return std::string(info.param.what); });

// The route is the scene's, not her template's: risen from her body she walks it again.
TEST(GrandmaRouteRise, TheRisenGrandmotherTakesTheRouteAgain) {
    StageOptions o;
    o.extra = R"({"name":"PointA","position":[10,0,0]},{"name":"PointB","position":[-10,0,0]},
                 {"name":"Route","components":[{"type":"GrandmotherRoute","firstTarget":"PointA","points":["PointB"]}]},)";
    GrandmaStage s(o);
    s.Load();
    s.h->Step();
    ASSERT_EQ(HumanMa::PositionGo, kA);
    // Sets the knocked-down state directly, so no bullets are needed; two steps later she must be
    // gone from the scene.
    s.grandma().State = 2;  // knocked down
    s.h->Step(2);
    ASSERT_EQ(s.h->Find("GrandMA"), nullptr);
    // Neither kA nor kB, so finding kA after the rise proves that the route was applied again and
    // not that the old target lingered.
    HumanMa::PositionGo = Vec3(3.f, 0.f, 3.f);
    // Just past the two minutes the body lies.
    s.h->StepSeconds(121.0);
    ASSERT_NE(s.h->Find("GrandMA"), nullptr) << "she rose";
    EXPECT_EQ(HumanMa::PositionGo, kA);
    // The route has a single search point, so one pick is enough and its result is certain.
    s.h->Find("GrandMA")->GetComponent<GrandmotherBase>()->GeneratePosition();
    EXPECT_EQ(HumanMa::PositionGo, kB);
}

TEST(GrandmaRouteSettings, ARouteWithTwoKindsOfPointsOrNothingToFixIsRefusedAtLoad) {
    const struct {
        const char* route;
        const char* message;
    } cases[] = {
        {R"("points":["PointA"],"spawnPoints":true)", "expected one kind of search point, got both"},
        {R"("pointsFixedAtStart":true)", "field \"pointsFixedAtStart\": expected \"points\" to fix"},
    };
    // Each case gets a harness of its own, so a refused load cannot influence the next one, and
    // the trace names the route that was being tried.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        gametest::GameHarness h;
        auto loaded = h.LoadSceneJson(
            std::string(R"({"objects":[{"name":"Route","components":[{"type":"GrandmotherRoute",)") + c.route + "}]}]}",
            "game");
        // Fatal, so that error() is not asked of a load that succeeded. The message is then
        // matched by substring, which leaves its remaining wording free to change.
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find("Route"), std::string::npos) << loaded.error();
    }
}

}  // namespace
}  // namespace game::testing
