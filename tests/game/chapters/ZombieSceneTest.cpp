// The real "Game": it loads, and every zombie waypoint can be walked to from
// both zombies' spawn markers, so neither is ever left with a corner of the
// level it cannot patrol.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

std::vector<engine::GameObject*> Waypoints(const gametest::GameHarness& h) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* point : h.Find("Waypoints")->transform().children()) out.push_back(&point->gameObject());
    return out;
}

TEST(ZombieScene, EveryWaypointCanBeWalkedToFromBothSpawns) {
    gametest::GameHarness h;
    VariblesGlobal::_Device = "desktop";
    ASSERT_TRUE(Loaded(h.LoadScene("Game")));
    h.Step();
    const auto* nav = h.world().system<engine::Navigation>();
    ASSERT_NE(nav, nullptr);
    const auto points = Waypoints(h);
    ASSERT_GE(points.size(), 2u);
    for (const char* spawn : {"SpawnGrandpaZombie", "SpawnGrannyZombie"}) {
        const engine::Vec3 from = h.Find(spawn)->transform().position();
        for (const engine::GameObject* point : points) {
            engine::NavMeshPath path;
            EXPECT_TRUE(nav->CalculatePath(from, point->transform().position(), path) &&
                        path.status == engine::NavMeshPathStatus::PathComplete)
                << point->name() << " from " << spawn;
        }
    }
}

}  // namespace
}  // namespace game
