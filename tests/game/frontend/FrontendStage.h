#pragma once
// A stage for the front-end panels: the game's own content mirrored file by
// file, plus a stand-in main menu scene and loading overlay (other parts of the
// game own the real ones), so a panel can load "main" and a test can see that
// it arrived there.
#include "tests/support/MirroredContent.h"
#include "tests/support/Loaded.h"

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace game::frontrig {

class MenuContent : public testsupport::MirroredContent {
public:
    MenuContent() {
        Put("scenes/main.json", R"({"objects": [{"name": "MenuStandIn"}]})");
        Put("templates/UI/PanelLoad.json", R"({"name": "PanelLoad", "components": [{"type": "RectTransform"}]})");
    }
};

class Stage : public ::testing::Test {
protected:

    void Load(const std::string& objects, const std::string& sceneName = "game") {
        ASSERT_TRUE(Loaded(h_->LoadSceneJson(R"({"objects": [)" + objects + "]}", sceneName)));
        h_->Step();
    }
    engine::World& world() { return h_->world(); }
    std::string scene() { return h_->world().activeSceneName(); }

    MenuContent content_;
    std::unique_ptr<engine::Harness> h_ = std::make_unique<gametest::GameHarness>(engine::HarnessOptions{
        .seed = 1, .frameTime = 1.f / 60.f, .contentRoot = content_.path()});
};

}  // namespace game::frontrig
