// The bots with the bot chapters' kit (the real player rig on "FPS", its HUD
// and the ground detector): a kill takes one life through the life-lost panel,
// the HUD comes back, and the bot's own footsteps sign in with the detector.
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/DetectTextureForSounds.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/ModelsSounds.h"
#include "game/enemies/bots/BotController.h"
#include "game/player/FPSController.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

TEST(BotsWithTheKit, AKillCostsOneLifeThroughThePanelAndTheHudComesBack) {
    VariblesGlobal::_Device = "desktop";
    VariblesGlobal::GameMode = 1;
    VariblesGlobal::_Lifes = 3;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
        {"name": "Registry", "components": [{"type": "LoadGame0"}]},
        {"name": "Floor", "components": [{"type": "NavMeshStatic", "walkable": true}],
         "children": [{"name": "Ground", "position": [0, -0.1, 0], "colliders": [{"shape": "box", "size": [40, 0.2, 40]}]}]},
        {"template": "Kit/BotChapter", "position": [0, 1, -12]},
        {"name": "SpawnPlayer", "position": [0, 0, -15], "components": [{"type": "SpawnPlayer"}]},
        {"name": "SpawnGrandpa", "components": [{"type": "SpawnGrandpa"}]},
        {"name": "P0", "position": [0, 0, 6], "components": [{"type": "PointBot"}]},
        {"name": "P1", "position": [6, 0, 6], "components": [{"type": "PointBot"}]},
        {"template": "Objects/GrandpaZombie"}]})",
                                       "BotKit")));
    h.Step(2);
    FPSController& player = *FPSController::instance;
    auto& bot = *h.Find("GrandpaZombie")->GetComponent<BotController>();
    ASSERT_NE(VariblesGlobal::_Canvas.Get(), nullptr);
    const auto& signedIn = DetectTextureForSounds::instance->modelsSounds;
    EXPECT_TRUE(std::ranges::any_of(signedIn, [&](const engine::Ref<ModelsSounds>& s) {
        return s.Get() == bot.gameObject().GetComponent<ModelsSounds>();
    })) << "the bot's footsteps learn the ground";

    // The player walks up behind the bot and steps in front of it.
    bot._State = 999;
    bot.TeleportTo(engine::Vec3(0.f));
    bot.transform().SetRotation(engine::IdentityQuat());
    h.Step(1);
    player.transform().SetPosition(engine::Vec3(0.f, 1.f, 1.5f));
    ASSERT_TRUE(h.StepUntil([&] { return player.PlayerState == "dead"; }, 10));
    EXPECT_FALSE(VariblesGlobal::_Canvas->activeSelf());

    ASSERT_TRUE(h.StepUntil([&] { return h.CreatedCount("E/UI/CanvasLifeMinus") == 1; }, 9 * 60));
    EXPECT_TRUE(VariblesGlobal::_Canvas->activeSelf());
    EXPECT_EQ(player.PlayerState, "norm");
    h.StepSeconds(3.5);  // the panel's shake takes the life
    EXPECT_EQ(VariblesGlobal::_Lifes, 2);
}

}  // namespace
}  // namespace game
