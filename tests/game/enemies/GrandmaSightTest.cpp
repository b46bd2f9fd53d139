// What the grandmother sees and when she catches: the view cone, the closeness
// that is noticed from any side, the catch distance, hiding, walls and ghost mode.
#include "GrandmaStage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace game::testing {
namespace {

struct SightCase {
    const char* what;
    float distance;
    float bearing;  // degrees from her facing
    int mode = 1;
    int hide = 0;
    bool wall = false;
    bool seen = false;
    bool caught = false;
};

class GrandmaSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(GrandmaSight, SeesAndCatchesOnlyWhereSheShould) {
    const SightCase& c = GetParam();
    StageOptions o;
    o.player = PlayerAt(c.distance, c.bearing);
    if (c.wall) {
        const engine::Vec3 mid = o.player * 0.5f;
        o.extra = R"({"name":"Wall","position":[)" + std::to_string(mid.x) + ",1.25," + std::to_string(mid.z) +
                  R"(],"rotation":[0,)" + std::to_string(c.bearing) + R"(,0],"colliders":[{"shape":"box","size":[3,2.5,0.2]}]},)";
    }
    GrandmaStage s(o);
    VariblesGlobal::GameMode = c.mode;
    VariblesGlobal::PlayerHide = c.hide;
    s.Load();
    s.h->Step(2);

    EXPECT_EQ(VariblesGlobal::MaSee, c.seen ? 1 : 0) << c.what;
    EXPECT_EQ(VariblesGlobal::_PlayerDeath, c.caught) << c.what;
    // Unseen she searches where she stands; a seen player ends the search at once.
    EXPECT_EQ(s.grandma().State, c.caught ? 3 : c.seen ? 0 : 1) << c.what;
    if (c.seen) {
        EXPECT_EQ(s.walkTarget(), s.player().transform().position()) << c.what << ": she follows the player";
    } else {
        EXPECT_EQ(s.walkTarget(), engine::Vec3(0.f)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrandmaSight,
    ::testing::Values(
        SightCase{.what = "7 m behind her", .distance = 7.f, .bearing = 180.f, .seen = true},
        SightCase{.what = "7.01 m behind her", .distance = 7.01f, .bearing = 180.f},
        SightCase{.what = "far ahead", .distance = 30.f, .bearing = 0.f, .seen = true},
        SightCase{.what = "beyond 50 m ahead", .distance = 50.5f, .bearing = 0.f},
        SightCase{.what = "wide at the side", .distance = 12.f, .bearing = 95.f, .seen = true},
        SightCase{.what = "wide at the side, easy mode", .distance = 12.f, .bearing = 95.f, .mode = 3},
        SightCase{.what = "exactly 2 m", .distance = 2.f, .bearing = 30.f, .seen = true, .caught = true},
        SightCase{.what = "2 m behind her", .distance = 2.f, .bearing = 180.f, .seen = true, .caught = true},
        SightCase{.what = "2.01 m", .distance = 2.01f, .bearing = 30.f, .seen = true},
        SightCase{.what = "hidden, adjacent", .distance = 1.f, .bearing = 0.f, .hide = 1},
        SightCase{.what = "ghost mode, adjacent", .distance = 1.f, .bearing = 0.f, .mode = 0},
        SightCase{.what = "behind a wall, close", .distance = 5.f, .bearing = 0.f, .wall = true},
        SightCase{.what = "behind a wall at the side", .distance = 4.f, .bearing = 120.f, .wall = true}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Once out of sight she remembers for one second, then goes to where the
// player was at that moment.
TEST(GrandmaSightMemory, LastsOneSecondThenSendsHerToThePlayer) {
    StageOptions o;
    o.player = PlayerAt(10.f, 0.f);
    GrandmaStage s(o);
    s.Load();
    s.h->Step(2);
    ASSERT_EQ(VariblesGlobal::MaSee, 1);
    VariblesGlobal::PlayerHide = 1;  // in a cabinet from here on
    const engine::Vec3 hidden{3.f, kPlayerCentre, 12.f};
    s.player().transform().SetPosition(hidden);
    s.h->StepSeconds(0.9);
    EXPECT_EQ(VariblesGlobal::MaSee, 1);
    EXPECT_NE(s.walkTarget(), hidden);
    s.h->StepSeconds(0.2);
    EXPECT_EQ(VariblesGlobal::MaSee, 0);
    EXPECT_EQ(s.walkTarget(), hidden);
}

}  // namespace
}  // namespace game::testing
