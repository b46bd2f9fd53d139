// How bots walk: waypoints and the warning when none is left, the lingering at
// a waypoint and at the player's last position, the helper agent when the
// player cannot be reached, and two bumping bots taking turns.
#include "BotStage.h"

#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/enemies/bots/BotHelper.h"
#include "tests/support/LogCapture.h"

#include <glm/geometric.hpp>

namespace game::testing {
namespace {

using engine::Vec3;

constexpr const char* kNoWaypoint = "No reachable waypoints available.";

// Seconds from the first frame the bot is closer than 1.3 to its target until
// it takes another target.
double LingerAtTarget(BotStage& s, BotController& bot) {
    const Vec3 target = bot._GoTo;
    EXPECT_TRUE(s.h->StepUntil([&] { return engine::Distance(bot.transform().position(), target) < 1.3f; }, 30 * 60));
    const uint64_t arrived = s.h->world().time().frameCount;
    EXPECT_TRUE(s.h->StepUntil([&] { return bot._GoTo != target; }, 10 * 60));
    return static_cast<double>(s.h->world().time().frameCount - arrived) / 60.0;
}

TEST(BotWalk, LingersHalfASecondAtAWaypointAndNeverDrawsTheOneItStandsAt) {
    BotStage s({.player_ = false});
    s.Load();
    BotController& bot = s.grandpa();
    for (int leg = 0; leg < 3; ++leg) {
        SCOPED_TRACE(leg);
        const Vec3 from = bot._GoTo;
        EXPECT_NEAR(LingerAtTarget(s, bot), 0.5, 2.5 / 60.0);
        EXPECT_NE(bot._GoTo, from) << "two waypoints: it goes back and forth";
    }
}

TEST(BotWalk, LingersTwoSecondsWhereThePlayerWas) {
    BotStage s;
    s.Load();
    BotController& bot = s.grandpa();
    s.player().PlayerState = PlayerStateConstants::Hide;  // nobody to see or kill
    s.MovePlayer(Vec3(-6.f, 0.9f, 2.f));
    bot._GoToPlayer();
    EXPECT_EQ(bot._State, BotController::kWalk);
    EXPECT_NEAR(LingerAtTarget(s, bot), 2.0, 2.5 / 60.0);
}

// "CallEnemy" sends every bot to the player, seen or not.
TEST(BotWalk, TheCallSendsEveryBotToThePlayer) {
    BotStage s({.granny = true});
    s.Load();
    s.player().PlayerState = PlayerStateConstants::Hide;
    s.MovePlayer(Vec3(-6.f, 0.9f, 2.f));
    EventManager::TriggerEvent(GameEvents::CallEnemy);
    for (BotController* bot : {&s.grandpa(), &s.granny()}) {
        SCOPED_TRACE(bot->_Name);
        EXPECT_EQ(bot->_State, BotController::kWalk);
        EXPECT_EQ(bot->_GoTo, s.body().transform().position());
    }
}

TEST(BotWalk, WithoutAnotherReachableWaypointItWarnsAndKeepsItsTarget) {
    // One waypoint: the first draw takes it, and then there is nothing else to draw.
    BotStage s({.waypoints = {{5.f, 0.f, 5.f}}, .player_ = false});
    testsupport::LogCapture log;
    s.Load();
    BotController& bot = s.grandpa();
    const Vec3 first = bot._GoTo;
    bot.SetNextWaypoint();
    EXPECT_EQ(bot._GoTo, first);
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_EQ(log.warnings.back(), kNoWaypoint);
}

// A platform too high to climb, with its own walkable top.
std::string Platform() {
    return R"({"name":"Platform","position":[0,0,-12],"components":[{"type":"NavMeshStatic","walkable":true}],
               "colliders":[{"shape":"box","size":[4,3,4],"center":[0,1.5,0]}]},)";
}

// The player on the platform, seen by the bot: it cannot walk to the player,
// so it walks to where the helper got, looks 2 s, and tracks again.
TEST(BotHelperAgent, AnUnreachablePlayerSendsTheBotToTheHelperThenItLooksAndTracksAgain) {
    BotStage s({.player = {0.f, 3.9f, -12.f}, .waypoints = {{0.f, 0.f, 10.f}, {0.f, 0.f, 20.f}}, .extra = Platform()});
    s.Load();
    ASSERT_NE(BotHelper::instance.Get(), nullptr);
    BotController& bot = s.grandpa();
    BotStage::Freeze(bot, Vec3(8.f, 0.f, 3.f), 180.f);  // off the helper's way
    s.h->StepSeconds(3.0);  // the helper has got to the platform's foot
    bot._isPlayerVisible = true;
    bot._State = BotController::kChooseWaypoint;
    s.h->Step(1);
    ASSERT_EQ(bot._State, BotController::kToHelper);
    const Vec3 helperThen = bot._GoTo;
    EXPECT_LT(glm::distance(helperThen, BotHelper::instance->transform().position()), 0.2f);

    ASSERT_TRUE(s.h->StepUntil([&] { return bot._State == BotController::kLookAround; }, 20 * 60));
    EXPECT_LT(engine::Distance(bot.transform().position(), helperThen), 1.3f);
    const uint64_t looking = s.h->world().time().frameCount;
    ASSERT_TRUE(s.h->StepUntil([&] { return bot._State != BotController::kLookAround; }, 5 * 60));
    EXPECT_NEAR(static_cast<double>(s.h->world().time().frameCount - looking) / 60.0, 2.0, 2.5 / 60.0);
    EXPECT_TRUE(bot._isPlayerVisible) << "it tracks the player again";
}

TEST(BotHelperAgent, WithoutAHelperAnUnreachablePlayerSendsTheBotBackToItsRound) {
    BotStage s({.player = {0.f, 3.9f, -12.f}, .extra = Platform()});
    s.Load();
    s.h->world().Destroy(&BotHelper::instance->gameObject());
    s.h->Step(1);
    ASSERT_EQ(BotHelper::instance.Get(), nullptr);
    BotController& bot = s.grandpa();
    bot._State = BotController::kWalk;
    bot._GoToPlayer();
    EXPECT_EQ(bot._State, BotController::kChooseWaypoint);
}

TEST(BotHelperAgent, EverySceneHasOneHelperThatRenewsItsPathOnceASecond) {
    BotStage s({.player = {0.f, 0.9f, -20.f}, .granny = true});
    s.Load();
    size_t helpers = 0;
    for (BotHelper* helper : s.h->world().FindObjectsOfType<BotHelper>()) helpers += helper->isActiveAndEnabled();
    EXPECT_EQ(helpers, 1u) << "both bots created one; the second removed itself";
    const BotHelper& helper = *BotHelper::instance;
    const float first = helper._time;
    s.h->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(helper._time, first);
    s.h->StepSeconds(0.6);
    EXPECT_GT(helper._time, first + 0.99f);
}

// Two tracking bots touch: the one farther from the player stops for 3 s
// facing the player, then tracks again with a fresh threshold.
TEST(BotBump, TheFartherBotWaitsThreeSecondsThenTracksAgain) {
    BotStage s({.player = {0.f, 0.9f, -20.f}, .granny = true, .extra = Wall("Wall", Vec3(0.f, 0.f, -6.f))});
    s.Load();
    BotController& near = s.grandpa();
    BotController& far = s.granny();
    BotStage::Freeze(near, Vec3(0.f, 0.f, 10.f));
    BotStage::Freeze(far, Vec3(0.f, 0.f, 20.f));
    s.h->Step(2);
    BotStage::Freeze(far, Vec3(0.f, 0.f, 10.4f));  // into the other's volume
    s.h->Step(2);
    EXPECT_EQ(far._botState, BotStateConstants::Wait);
    EXPECT_EQ(near._botState, BotStateConstants::Norm);

    far._isPlayerVisible = true;
    far._playerVisibilityThreshold = 100.f;  // the wall hides the player: only the bump decides
    s.h->Step(1);
    EXPECT_EQ(far._State, BotController::kWaitAfterBump);
    const Vec3 standing = far.transform().position();
    s.h->StepSeconds(2.9);
    EXPECT_EQ(far._State, BotController::kWaitAfterBump);
    EXPECT_NEAR(glm::distance(far.transform().position(), standing), 0.f, 1e-3f) << "it waits where it stands";
    s.h->StepSeconds(0.15);
    EXPECT_EQ(far._botState, BotStateConstants::Norm);
    EXPECT_TRUE(far._isPlayerVisible);
    EXPECT_LT(far._playerVisibilityTimer, 0.1f) << "a fresh threshold";
}

}  // namespace
}  // namespace game::testing
