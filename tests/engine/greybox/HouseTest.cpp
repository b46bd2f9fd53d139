// Greybox houses: a plan's walls, floors and stairs come out as the boxes a
// player would expect, and a bad plan says which room, wall or flight is wrong.
#include "engine/data/JsonFields.h"
#include "engine/greybox/HouseBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

using namespace engine;
using namespace engine::greybox;
using ::testing::HasSubstr;

namespace {

// Looks at direct children only and returns the first with that name, or null. The pointer leads
// into the tree itself, so the root must stay alive in a variable while the result is used.
const PrefabNode* Child(const PrefabNode& n, const std::string& name) {
    for (const PrefabNode& c : n.children)
        if (c.name == name) return &c;
    return nullptr;
}

// ---------------------------------------------------------------- walls and their openings

// A piece of a wall running along +x from x = 0: its extent along the wall and in height.
struct Piece {
    std::string name;
    // Because the wall starts at x = 0 and runs along +x, the distance u along it is simply the x
    // coordinate. Height 0 is the floor, so a y0 of -0.2 is the underside of the slab.
    float u0, u1, y0, y1;
};
// Used by the failure messages below, both for one piece and, through PrintToString, for the whole
// list.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << p.name << " [" << p.u0 << ", " << p.u1 << "] x [" << p.y0 << ", " << p.y1 << "]";
}

struct WallCase {
    const char* name;
    // Pasted into the wall's JSON straight after a comma, so it must hold at least one key and no
    // outer braces. That is why the plain wall passes an empty door list.
    const char* openings;  // the wall's "doors" / "windows" keys
    // In the order the builder emits them: along the wall, and from the bottom up within one
    // opening.
    std::vector<Piece> pieces;
};
// Without this, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

constexpr float kEnd = 0.099f;  // stretches reach just short of half the 0.2 m thickness past a corner

class WallOpenings : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallOpenings, CutTheWallIntoPiecesAroundThem) {
    // The level is 2.5 m high on a 0.2 m slab, so a full piece of wall runs from -0.2 to 2.5: it
    // reaches down past the slab as well as up to the ceiling.
    const auto house = nlohmann::json::parse(std::string(R"({
        "levels": [ { "name": "Ground", "y": 0, "height": 2.5, "slab": 0.2 } ],
        "walls": [ { "name": "Front", "level": "Ground", "from": [0, 0], "to": [6, 0], )") +
                                             GetParam().openings + "} ] }");
    const PrefabNode root = ExpandHouse(house, "test.json");
    // The expanded tree is nested as level, then a "Walls" group, then the wall by name, with its
    // pieces as children.
    const PrefabNode* wall = Child(*Child(*Child(root, "Ground"), "Walls"), "Front");
    ASSERT_NE(wall, nullptr);

    std::vector<Piece> got;
    for (const PrefabNode& p : wall->children) {
        EXPECT_NEAR(p.position.z, 0.f, 1e-4f) << p.name << " stands off the wall's line";
        // A piece is a box given by its centre and size. Its length lies in scale.z even though
        // this wall runs along x, because local z follows the wall's direction. A threshold
        // centred on x = 3 with scale.z = 0.9 gives 3 - 0.45 = 2.55 to 3.45.
        got.push_back({p.name, p.position.x - p.scale.z * 0.5f, p.position.x + p.scale.z * 0.5f,
                       p.position.y - p.scale.y * 0.5f, p.position.y + p.scale.y * 0.5f});
    }
    const auto& want = GetParam().pieces;
    // Must stop the test on a mismatch, since the loop indexes got by the length of want.
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "piece " << i;
        EXPECT_NEAR(got[i].u0, want[i].u0, 1e-3f) << got[i];
        EXPECT_NEAR(got[i].u1, want[i].u1, 1e-3f) << got[i];
        EXPECT_NEAR(got[i].y0, want[i].y0, 1e-3f) << got[i];
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-3f) << got[i];
    }
}

// A door is 0.9 m wide and 2.1 m high unless told otherwise, so one at 3 spans 2.55 to 3.45 with a
// lintel from 2.1 to 2.5. A threshold fills the slab's depth below it. A window at 2, 1 m wide,
// with sill 1 and height 1, spans 1.5 to 2.5 and ends at height 2. In the last case the door ends
// at 3.5, just where the window starts, so no piece stands between them. They come out in order
// along the wall although the window is written first, and turning glass off drops the pane alone.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallOpenings,
    ::testing::Values(
        WallCase{"Plain", R"("doors": [])", {{"Piece", -kEnd, 6 + kEnd, -0.2f, 2.5f}}},
        WallCase{"DoorInTheMiddle",
                 R"("doors": [3])",
                 {{"Piece", -kEnd, 2.55f, -0.2f, 2.5f},
                  {"Threshold", 2.55f, 3.45f, -0.2f, 0.f},
                  {"Lintel", 2.55f, 3.45f, 2.1f, 2.5f},
                  {"Piece", 3.45f, 6 + kEnd, -0.2f, 2.5f}}},
        WallCase{"Window",
                 R"("windows": [ { "at": 2, "width": 1, "sill": 1, "height": 1 } ])",
                 {{"Piece", -kEnd, 1.5f, -0.2f, 2.5f},
                  {"Sill", 1.5f, 2.5f, -0.2f, 1.f},
                  {"Glass", 1.5f, 2.5f, 1.f, 2.f},
                  {"Lintel", 1.5f, 2.5f, 2.f, 2.5f},
                  {"Piece", 2.5f, 6 + kEnd, -0.2f, 2.5f}}},
        WallCase{"DoorAsHighAsTheWallHasNoLintel",
                 R"("doors": [ { "at": 1, "height": 2.5 } ])",
                 {{"Piece", -kEnd, 0.55f, -0.2f, 2.5f},
                  {"Threshold", 0.55f, 1.45f, -0.2f, 0.f},
                  {"Piece", 1.45f, 6 + kEnd, -0.2f, 2.5f}}},
        WallCase{"DoorAndWindowSideBySideInAnyOrder",
                 R"("windows": [ { "at": 4, "width": 1, "sill": 1, "height": 1 } ], "doors": [ { "at": 3, "width": 1 } ], "glass": false)",
                 {{"Piece", -kEnd, 2.5f, -0.2f, 2.5f},
                  {"Threshold", 2.5f, 3.5f, -0.2f, 0.f},
                  {"Lintel", 2.5f, 3.5f, 2.1f, 2.5f},
                  {"Sill", 3.5f, 4.5f, -0.2f, 1.f},
                  {"Lintel", 3.5f, 4.5f, 2.f, 2.5f},
                  {"Piece", 4.5f, 6 + kEnd, -0.2f, 2.5f}}}));

TEST(HousePlanTest, OpeningsAreMeasuredAlongTheWholeLineOfAPath) {
    const auto house = nlohmann::json::parse(R"({
        "levels": [ { "name": "Ground", "height": 2.5 } ],
        "walls": [ { "name": "Corner", "level": "Ground", "path": [[0, 0], [6, 0], [6, 4]], "doors": [8] } ] })");
    const PrefabNode root = ExpandHouse(house, "test.json");
    const PrefabNode& wall = *Child(*Child(*Child(root, "Ground"), "Walls"), "Corner");
    const PrefabNode* threshold = Child(wall, "Threshold");
    ASSERT_NE(threshold, nullptr);
    // 8 m along the line is 2 m up the second stretch, which runs along +z.
    EXPECT_NEAR(threshold->position.x, 6.f, 1e-4f);
    EXPECT_NEAR(threshold->position.z, 2.f, 1e-4f);
    // The width is again in scale.z, now along the second stretch, so the box has turned with the
    // wall.
    EXPECT_NEAR(threshold->scale.z, 0.9f, 1e-4f);
}

// ---------------------------------------------------------------- floors

struct SubtractCase {
    const char* name;
    // The test takes each hole's area off the room's in turn, so ground shared by two holes would
    // be taken off twice.
    std::vector<Rect> holes;  // apart from each other
};
void PrintTo(const SubtractCase& c, std::ostream* os) { *os << c.name; }

float Area(const Rect& r) { return r.width() * r.depth(); }
// Meaningful only for rectangles that overlap. For the room and the hole at 8 to 9 it gives a
// width of -2 and a depth of -4, whose product is a false area of 8, so callers ask Overlaps
// first.
Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.z0, b.z0), std::min(a.x1, b.x1), std::min(a.z1, b.z1)};
}

class FloorHoles : public ::testing::TestWithParam<SubtractCase> {};

// Pieces that stay in the room, keep off the holes, do not overlap each other and add up to the
// right area must cover the rest exactly once. No single way of cutting the floor is demanded.
TEST_P(FloorHoles, LeaveTheRestOfTheFloorCoveredOnce) {
    const Rect room{0, 0, 6, 4};
    const auto pieces = Subtract(room, GetParam().holes);
    // Only the part of a hole inside the room counts. The room has 24 square metres; the hole from
    // x = -1 to 1 and z = 1 to 2 removes just 1 of them, which leaves 23.
    float expected = Area(room), covered = 0.f;
    for (const Rect& h : GetParam().holes)
        if (h.Overlaps(room)) expected -= Area(Intersection(h, room));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Rect& p = pieces[i];
        covered += Area(p);
        EXPECT_TRUE(p.x0 >= room.x0 && p.x1 <= room.x1 && p.z0 >= room.z0 && p.z1 <= room.z1) << "piece " << i;
        for (const Rect& h : GetParam().holes) EXPECT_FALSE(p.Overlaps(h)) << "piece " << i << " covers a hole";
        // Starting at i + 1 compares each pair once. Neighbouring pieces share edges, so Overlaps
        // must not count touching as overlapping.
        for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(p.Overlaps(pieces[j])) << i << " and " << j;
    }
    EXPECT_NEAR(covered, expected, 1e-4f);
}

// The remaining areas are 24 with no hole, 22 with one inside, 20 with a strip along a wall, and 0
// when the hole swallows the room, where the pieces may cover nothing. A hole elsewhere must leave
// all 24.
INSTANTIATE_TEST_SUITE_P(
    Floors, FloorHoles,
    ::testing::Values(SubtractCase{"None", {}}, SubtractCase{"Inside", {{1, 1, 2, 3}}},
                      SubtractCase{"AgainstAWall", {{5, 0, 6, 4}}}, SubtractCase{"PastTheEdge", {{-1, 1, 1, 2}}},
                      SubtractCase{"Whole", {{-1, -1, 7, 5}}}, SubtractCase{"Elsewhere", {{8, 8, 9, 9}}},
                      SubtractCase{"Two", {{1, 1, 2, 3}, {3, 0.5f, 5, 1.5f}}}));

// ---------------------------------------------------------------- stairs

// Two storeys joined by one flight rising along +z at x = 1.
const char* const kTwoStoreys = R"({
  "settings": { "navigation": { "agentRadius": 0.25, "cellSize": 0.125 } },
  "house": {
    "levels": [ { "name": "Ground", "y": 0, "height": 2.7, "slab": 0.2 },
                { "name": "Up", "y": 2.9, "height": 2.6, "slab": 0.2 } ],
    "rooms": [ { "name": "Hall", "level": "Ground", "rect": [0, 0, 6, 6], "floor": "Stone" },
               { "name": "Landing", "level": "Up", "rect": [0, 0, 6, 6], "floor": "Wood" } ],
    "stairs": [ { "name": "Main", "from": "Ground", "to": "Up", "start": [1, 0.5], "dir": "+z", "width": 1.2,
                  "run": 4.5, "rails": ["right", "start"] } ]
  }
})";

TEST(HouseStairsTest, AFlightClimbsFromItsFloorToTheFloorAbove) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(kTwoStoreys)));
    h.Step();
    auto& physics = Physics::Of(h.world());
    // Casts a ray straight down and returns the height and the name of what it meets. The upper
    // ceiling is at 2.9 + 2.6 = 5.5, so 5 starts below it. A miss returns -100, which is far from
    // every height expected here.
    const auto groundAt = [&](float x, float z, float from = 5.f) {  // from under the upper ceiling
        auto hit = physics.Raycast({x, from, z}, {0.f, -1.f, 0.f}, 10.f);
        return hit ? std::make_pair(hit->point.y, hit->gameObject().name()) : std::make_pair(-100.f, std::string());
    };
    // Over the well the ramp is met at the height of the climb so far.
    const float rise = 2.9f, run = 4.5f;
    // The flight starts at z = 0.5, hence the offset in the ray's position. Halfway up, 2.25 of
    // 4.5 m, the height should be 2.9 * 2.25 / 4.5 = 1.45. The other two samples are close to the
    // foot and to the top.
    for (float along : {0.5f, 2.25f, 4.4f}) {
        const auto [y, name] = groundAt(1.f, 0.5f + along);
        EXPECT_NEAR(y, rise * along / run, 0.02f) << along << " m up the flight";
        // The plan gives the stairs no ground of their own, and the ramp answers with that of the
        // upper room.
        EXPECT_EQ(name, "Wood") << "the flight's ground";
    }
    // Beside the well is the upper floor, named after its ground.
    const auto [beside, besideName] = groundAt(4.f, 3.f);
    EXPECT_NEAR(beside, 2.9f, 1e-3f);
    EXPECT_EQ(besideName, "Wood");
    // And at the foot, the floor below.
    EXPECT_EQ(groundAt(4.f, 1.f, 2.f).second, "Stone");

    NavMeshPath path;
    // The flight is the only link between the storeys, so a complete path shows that the walkable
    // area joins up at both its foot and its top.
    ASSERT_TRUE(h.world().system<Navigation>()->CalculatePath({4.f, 0.f, 1.f}, {4.f, 2.9f, 5.f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The tolerance is wide because the path follows the navigation mesh, which only approximates
    // the floor's height.
    EXPECT_NEAR(path.corners.back().y, 2.9f, 0.2f);
}

// ---------------------------------------------------------------- roofs

TEST(HouseRoofTest, SlopesFromTheEavesUpToTheRidgeAndOverhangs) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "house": {
        "levels": [ { "name": "Ground", "height": 2.5 } ],
        "roofs": [ { "rect": [0, 0, 8, 6], "base": 2.5, "rise": 1.5, "ridge": "x", "overhang": 0.5 } ] } })")));
    h.Step();
    // Looks down on the roof at x = 4, the middle of its length. A miss gives -1, well below any
    // part of the roof.
    const auto topAt = [&](float z) {
        auto hit = Physics::Of(h.world()).Raycast({4.f, 10.f, z}, {0.f, -1.f, 0.f}, 20.f);
        return hit ? hit->point.y : -1.f;
    };
    // The upper face runs a half thickness above the line from eave to ridge.
    const float lift = 0.06f / std::cos(std::atan2(1.5f, 3.f));
    // The ridge is at z = 3, half of the 6 m depth, and the samples lie on both slopes. At z = 1.5
    // the line is at 2.5 + 1.5 * 0.5 = 3.25. The half thickness, measured straight up on the
    // slope, adds about 0.067, so the ray should meet the roof near 3.317.
    for (const float z : {0.f, 1.5f, 2.9f, 3.1f, 4.5f, 6.f})
        EXPECT_NEAR(topAt(z), 2.5f + 1.5f * (1.f - std::abs(z - 3.f) / 3.f) + lift, 0.01f) << "at z " << z;
    // The slope carries on downwards past the wall, so the overhang at z = -0.45 is lower than the
    // base, at about 2.34.
    EXPECT_LT(topAt(-0.45f), 2.5f) << "the eaves overhang the walls";
    // The overhang is 0.5 m, so a ray at 0.6 m out passes the edge and reports a miss.
    EXPECT_EQ(topAt(-0.6f), -1.f) << "and stop there";
}

// ---------------------------------------------------------------- bad plans

struct ErrorCase {
    const char* name;
    // The value of the scene's "house" key, braces included.
    const char* house;
    const char* message;  // what the one line must say
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class BadPlans : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BadPlans, NameTheCulpritAndKeepTheSceneOut) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Before"}]})", "before")));
    // The scene around the plan is valid, so the error can only come from the house. The message
    // must say so with its "house: " prefix after the scene's name.
    const auto loaded = h.LoadSceneJson(std::string(R"({"objects":[],"house":)") + GetParam().house + "}", "bad");
    ASSERT_FALSE(loaded);
    EXPECT_THAT(loaded.error(), HasSubstr("<inline scene bad>: house: "));
    EXPECT_THAT(loaded.error(), HasSubstr(GetParam().message));
    EXPECT_NE(h.Find("Before"), nullptr) << "a bad file must leave the scene in play alone";
}

// These are macros because the cases below join them to their own text as neighbouring string
// literals, which a variable would not allow.
#define LEVELS R"("levels": [ { "name": "Ground", "height": 2.5 }, { "name": "Up", "y": 2.7, "height": 2.5 } ])"
#define ROOMS R"("rooms": [ { "name": "Hall", "level": "Ground", "rect": [0, 0, 6, 4] }, { "name": "Attic", "level": "Up", "rect": [0, 0, 6, 4] } ])"
// Ends in a comma and leaves the wall open: each case adds its openings and the closing brace.
#define FRONT R"({ "name": "Front", "level": "Ground", "from": [0, 0], "to": [6, 0], )"

// Several cases miss by little. A door at 5.8 reaches 5.8 + 0.45 = 6.25 on a 6 m wall, and one at
// 6 on the bent path would straddle the corner. The door at 2 ends at 2.45, while the 1.2 m window
// at 2.8 starts at 2.2. A climb of 2.7 m is too steep over a run of 2 but passes over 3.6, where
// the top then lands at z = 0.5 + 3.6 = 4.1, just outside the 4 m deep room. A wall without a name
// is identified by its number and start point.
INSTANTIATE_TEST_SUITE_P(
    Plans, BadPlans,
    ::testing::Values(
        ErrorCase{"NoLevels", R"({ "rooms": [] })", R"(missing field "levels")"},
        ErrorCase{"UnknownLevel", R"({ )" LEVELS R"(, "rooms": [ { "name": "Hall", "level": "Grund", "rect": [0, 0, 6, 4] } ] })",
                  R"(room "Hall": field "level": no level "Grund" (levels: Ground, Up))"},
        ErrorCase{"BackwardsRect", R"({ )" LEVELS R"(, "rooms": [ { "name": "Hall", "level": "Ground", "rect": [6, 0, 0, 4] } ] })",
                  R"(room "Hall": field "rect": expected a rectangle [x0, z0, x1, z1])"},
        ErrorCase{"DoorPastTheEnd", R"({ )" LEVELS R"(, "walls": [ )" FRONT R"("doors": [5.8] } ] })",
                  R"(wall "Front": door at 5.8 m (0.9 m wide) does not fit in the straight stretch from 0 to 6 m)"},
        ErrorCase{"DoorRoundACorner",
                  R"({ )" LEVELS R"(, "walls": [ { "name": "L", "level": "Ground", "path": [[0, 0], [6, 0], [6, 4]], "doors": [6] } ] })",
                  R"(wall "L": door at 6 m (0.9 m wide) does not fit)"},
        ErrorCase{"OpeningsOverlap", R"({ )" LEVELS R"(, "walls": [ )" FRONT R"("doors": [2], "windows": [2.8] } ] })",
                  R"(wall "Front": window at 2.8 m (1.2 m wide) overlaps the opening at 2 m)"},
        ErrorCase{"WindowAboveTheWall",
                  R"({ )" LEVELS R"(, "walls": [ )" FRONT R"("windows": [ { "at": 3, "sill": 2, "height": 1 } ] } ] })",
                  R"(wall "Front": window at 3 m (1.2 m wide) is 3 m high, above the wall's 2.5 m)"},
        ErrorCase{"MisspeltKeyOnAnUnnamedWall",
                  R"({ )" LEVELS R"(, "walls": [ { "level": "Ground", "from": [0, 0], "to": [6, 0], "door": [3] } ] })",
                  R"(wall 1 (from [0,0]): unknown key "door")"},
        ErrorCase{"StairsTooSteep",
                  R"({ )" LEVELS ", " ROOMS R"(, "stairs": [ { "name": "Main", "from": "Ground", "to": "Up", "start": [1, 0.5], "dir": "+z", "run": 2 } ] })",
                  R"(stairs "Main": too steep to walk)"},
        ErrorCase{"StairsLandingNowhere",
                  R"({ )" LEVELS ", " ROOMS R"(, "stairs": [ { "name": "Main", "from": "Ground", "to": "Up", "start": [1, 0.5], "dir": "+z", "run": 3.6 } ] })",
                  R"(stairs "Main": its top at [1, 4.1] lands in no room of "Up")"},
        ErrorCase{"StairsGoingDown",
                  R"({ )" LEVELS ", " ROOMS R"(, "stairs": [ { "name": "Main", "from": "Up", "to": "Ground", "start": [1, 0.5], "dir": "+z", "run": 3 } ] })",
                  R"(stairs "Main": level "Ground" is not above "Up")"},
        ErrorCase{"StairsWithoutADirection",
                  R"({ )" LEVELS ", " ROOMS R"(, "stairs": [ { "name": "Main", "from": "Ground", "to": "Up", "start": [1, 0.5], "dir": "north", "run": 3 } ] })",
                  R"(stairs "Main": field "dir": expected one of "+x", "-x", "+z", "-z")"}));

}  // namespace
