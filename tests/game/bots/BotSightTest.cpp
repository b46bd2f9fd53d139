// What a bot sees and when it kills: range, cone, walls, ghost mode, the
// "don't attack" switch, and the cone that stops mattering once it tracks.
#include "BotStage.h"

#include <glm/trigonometric.hpp>

#include <cctype>
#include <cmath>
#include <string>

namespace game::testing {
namespace {

using engine::Vec3;

struct SightCase {
    const char* what;
    float flat;     // horizontal distance from the bot's feet to the player's middle
    float bearing;  // degrees off the bot's facing
    int mode = 1;   // 0 ghost, 1 classic ("norm"), 2 hard, 3 easy
    bool wall = false;
    bool tracking = false;  // the bot already tracks the player
    bool dontAttack = false;
    bool seen = false;
    bool killed = false;
};

class BotSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(BotSight, SeesAndKillsOnlyWhereItShould) {
    const SightCase& c = GetParam();
    const float a = glm::radians(c.bearing);
    const Vec3 at{c.flat * std::sin(a), 0.9f, c.flat * std::cos(a)};
    BotStageOptions o{.gameMode = c.mode};
    if (c.wall) o.extra = Wall("Wall", Vec3(at.x * 0.5f, 0.f, at.z * 0.5f), c.bearing);
    BotStage s(o);
    s.Load();
    BotController& bot = s.grandpa();
    BotStage::Freeze(bot, Vec3(0.f));
    bot._isPlayerVisible = c.tracking;
    bot._DontAttackPlayer = c.dontAttack;
    s.h->Step(1);
    s.MovePlayer(at);
    s.h->Step(2);

    EXPECT_EQ(s.player().PlayerState, c.killed ? "dead" : "norm") << c.what;
    if (!c.killed) {
        EXPECT_EQ(s.player()._EnemySeeYou, c.seen) << c.what;
        EXPECT_EQ(bot._isPlayerVisible, c.seen || c.tracking) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BotSight,
    ::testing::Values(
        SightCase{.what = "close ahead", .flat = 1.5f, .bearing = 0.f, .seen = true, .killed = true},
        SightCase{.what = "close behind, not yet seen", .flat = 1.5f, .bearing = 180.f},
        SightCase{.what = "close behind while tracking", .flat = 1.5f, .bearing = 180.f, .tracking = true,
                  .seen = true, .killed = true},
        SightCase{.what = "close ahead behind a wall", .flat = 1.8f, .bearing = 0.f, .wall = true},
        SightCase{.what = "far ahead behind a wall", .flat = 10.f, .bearing = 20.f, .wall = true},
        SightCase{.what = "close ahead in ghost mode", .flat = 1.f, .bearing = 0.f, .mode = 0},
        SightCase{.what = "close ahead, told not to attack", .flat = 1.f, .bearing = 0.f, .dontAttack = true},
        SightCase{.what = "just out of reach", .flat = 1.9f, .bearing = 0.f, .seen = true},
        SightCase{.what = "within the classic range", .flat = 34.f, .bearing = 0.f, .seen = true},
        SightCase{.what = "beyond the classic range", .flat = 35.5f, .bearing = 0.f},
        SightCase{.what = "beyond the easy range", .flat = 26.f, .bearing = 0.f, .mode = 3},
        SightCase{.what = "at the side in classic", .flat = 10.f, .bearing = 85.f, .seen = true},
        SightCase{.what = "at the side in easy", .flat = 10.f, .bearing = 80.f, .mode = 3},
        SightCase{.what = "behind the side in hard", .flat = 10.f, .bearing = 105.f, .mode = 2, .seen = true}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The difficulty table, as the bot starts in each mode.
TEST(BotDifficulty, EachModeSetsSpeedMemoryConeAndRange) {
    const struct {
        int gameMode;
        float speed, threshold, angle, distance;
    } rows[] = {{0, 2.5f, 3.f, 90.f, 50.f}, {3, 2.3f, 2.f, 74.f, 25.f}, {1, 2.7f, 3.5f, 90.f, 35.f}, {2, 3.3f, 5.f, 110.f, 40.f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gameMode);
        BotStage s({.gameMode = r.gameMode});
        s.Load();
        const BotController& bot = s.grandpa();
        ASSERT_NE(bot._eye.Get(), nullptr) << "the template's eye point";
        EXPECT_FLOAT_EQ(bot._agent->speed, r.speed);
        EXPECT_FLOAT_EQ(bot._playerVisibilityThreshold, r.threshold);
        EXPECT_FLOAT_EQ(bot._viewAngle, r.angle);
        EXPECT_FLOAT_EQ(bot._viewDistance, r.distance);
    }
}

// Out of sight, the bot keeps tracking for its threshold (3.5 s in classic):
// "an enemy sees you" drops 0.2 s after the last sighting, the tracking at the
// threshold. While the player hides the count stands still.
TEST(BotTracking, LastsTheThresholdAfterTheLastSightingAndStandsStillWhileHidden) {
    BotStage s({.extra = Wall("Wall", Vec3(0.f, 0.f, 6.f))});
    s.Load();
    BotController& bot = s.grandpa();
    BotStage::Freeze(bot, Vec3(0.f));
    bot._agent->speed = 0.f;  // it heads for the player while tracking, but stays put
    s.MovePlayer(Vec3(6.f, 0.9f, 10.f));  // seen past the end of the wall
    s.h->Step(2);
    ASSERT_TRUE(bot._isPlayerVisible);
    ASSERT_TRUE(s.player()._EnemySeeYou);

    s.player().PlayerState = PlayerStateConstants::Hide;
    const float counted = bot._playerVisibilityTimer;
    s.MovePlayer(Vec3(0.f, 0.9f, 10.f));  // behind the wall
    s.h->StepSeconds(5.0);
    EXPECT_TRUE(bot._isPlayerVisible) << "hidden, the tracking waits";
    EXPECT_FLOAT_EQ(bot._playerVisibilityTimer, counted);

    // Out of hiding but behind the wall, the count goes on from where it stood.
    s.player().PlayerState = PlayerStateConstants::Norm;
    bot._playerVisibilityTimer = 0.f;
    s.h->StepSeconds(0.15);
    EXPECT_TRUE(s.player()._EnemySeeYou);
    s.h->StepSeconds(0.1);
    EXPECT_FALSE(s.player()._EnemySeeYou) << "0.2 s after the last sighting";
    EXPECT_TRUE(bot._isPlayerVisible);
    s.h->StepSeconds(3.1);
    EXPECT_TRUE(bot._isPlayerVisible) << "3.35 s after the last sighting";
    s.h->StepSeconds(0.2);
    EXPECT_FALSE(bot._isPlayerVisible) << "3.55 s after the last sighting";
}

}  // namespace
}  // namespace game::testing
