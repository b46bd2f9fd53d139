#pragma once
// A bot chapter reduced to its kit: a floor, the registry loader, the kit
// (player and HUD) standing at the origin and a spawn marker off to the side.
// Tests add their own objects to the scene.
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/backpack/BackpackManager.h"
#include "game/player/FPSController.h"
#include "game/player/hud/CanvasFPSController.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gametest {

class BotKitScene : public ::testing::Test {
protected:
    // `extra` is more scene objects, each starting with a comma.
    void Load(const char* device = "mobile", const std::string& extra = "") {
        game::VariblesGlobal::_Device = device;
        h_ = std::make_unique<GameHarness>();
        ASSERT_TRUE(engine::Loaded(h_->LoadSceneJson(R"({"objects": [
            {"name": "Land", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [40, 1, 40]}]},
            {"name": "Registry", "components": [{"type": "LoadGame0"}]},
            {"template": "Kit/BotChapter", "position": [0, 1, 0]},
            {"name": "SpawnPlayer", "position": [5, 0, -3], "components": [{"type": "SpawnPlayer"}]})" +
                                                     extra + "]}",
                                                     "BotKit")));
        h_->Step();
        hud_ = game::CanvasFPSController::instance.Get();
        ASSERT_NE(hud_, nullptr);
    }
    bool Shown(const char* name) const {
        const engine::GameObject* go = h_->FindAny(name);
        return go && go->activeInHierarchy();
    }
    game::FPSController& Player() const { return *game::FPSController::instance; }

    std::unique_ptr<GameHarness> h_;
    game::CanvasFPSController* hud_ = nullptr;
};

}  // namespace gametest
