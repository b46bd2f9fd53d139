// The real "Game": it loads with both zombies, each has every waypoint of the
// level on its list and can walk to every one of them, and a few seconds in
// (ghost mode) both are out on their rounds, away from where they rose.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/bots/BotController.h"
#include "game/enemies/bots/BotParts.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game {
namespace {

TEST(ZombieScene, BothZombiesPatrolWaypointsTheyCanReach) {
    gametest::GameHarness h;
    VariblesGlobal::_Device = "desktop";
    VariblesGlobal::GameMode = 0;
    ASSERT_TRUE(Loaded(h.LoadScene("Game")));
    h.Step(2);
    const size_t waypoints = h.world().FindObjectsOfType<PointBot>().size();
    ASSERT_GE(waypoints, 2u);
    for (const char* name : {"GrandpaZombie", "GrannyZombie"}) {
        BotController* bot = h.Find(name) ? h.Find(name)->GetComponent<BotController>() : nullptr;
        ASSERT_NE(bot, nullptr) << name;
        ASSERT_EQ(bot->_Waypoints.size(), waypoints) << name;
        for (const engine::ObjectRef& point : bot->_Waypoints)
            EXPECT_TRUE(bot->CanReachPoint(point.Get()->transform().position())) << name << " to " << point.Get()->name();
    }
    const engine::Vec3 grandpaRose = h.Find("GrandpaZombie")->transform().position();
    const engine::Vec3 grannyRose = h.Find("GrannyZombie")->transform().position();
    h.StepSeconds(8.0);
    EXPECT_GT(glm::distance(h.Find("GrandpaZombie")->transform().position(), grandpaRose), 2.f);
    EXPECT_GT(glm::distance(h.Find("GrannyZombie")->transform().position(), grannyRose), 2.f);
}

}  // namespace
}  // namespace game
