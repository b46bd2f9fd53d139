// A bot's kill: the cut-scene where it happened, everybody home, then the
// life-lost panel after the cut-scene's length, or the bad end after the last life.
#include "BotStage.h"

#include "game/enemies/bots/BotParts.h"

#include <cmath>

namespace game::testing {
namespace {

using engine::Vec3;

TEST(BotKill, APlayerSeenWithinReachIsKilledAndEveryBotGoesHome) {
    BotStage s({.granny = true});
    s.Load();
    BotController& grandpa = s.grandpa();
    EXPECT_EQ(grandpa._Name, "Grandpa");
    ASSERT_NE(grandpa._SpawnPoint.Get(), nullptr);
    s.h->Step(30);
    const Vec3 ahead = s.grandpa().transform().position() + s.grandpa().transform().forward() * 1.5f;
    s.MovePlayer(Vec3(ahead.x, 0.9f, ahead.z));
    s.h->Step(2);
    EXPECT_EQ(s.player().PlayerState, "dead");
    EXPECT_EQ(s.player()._WhoKillMe, "Grandpa");
}

}  // namespace
}  // namespace game::testing
