#pragma once
// A stage for the front-end panels: the game's own content mirrored file by
// file, plus a stand-in main menu scene and loading overlay (other parts of the
// game own the real ones), so a panel can load "main" and a test can see that
// it arrived there.
#include "tests/support/TempDir.h"

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace game::frontrig {

class MenuContent {
public:
    MenuContent() {
        namespace fs = std::filesystem;
        const fs::path game = fs::absolute(engine::WorldOptions::DefaultContentRoot());
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            const fs::path mirror = dir_.path() / fs::relative(entry.path(), game);
            if (entry.is_directory())
                fs::create_directories(mirror);
            else
                fs::create_symlink(entry.path(), mirror);
        }
        Put("scenes/main.json", R"({"objects": [{"name": "MenuStandIn"}]})");
        Put("templates/UI/PanelLoad.json", R"({"name": "PanelLoad", "components": [{"type": "RectTransform"}]})");
    }
    const std::filesystem::path& path() const { return dir_.path(); }

    // Replaces a mirrored file, never writing through to the game's own.
    void Put(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::remove(dir_.path() / relative);
        dir_.Write(relative, text);
    }

private:
    testsupport::TempDir dir_;
};

class Stage : public ::testing::Test {
protected:
    void SetUp() override { VariblesGlobal::ResetToInitial(); }
    void TearDown() override { VariblesGlobal::ResetToInitial(); }

    void Load(const std::string& objects, const std::string& sceneName = "game") {
        auto error = h_->LoadSceneJson(R"({"objects": [)" + objects + "]}", sceneName);
        ASSERT_FALSE(error) << *error;
        h_->Step();
    }
    engine::World& world() { return h_->world(); }
    std::string scene() { return h_->world().activeSceneName(); }

    MenuContent content_;
    std::unique_ptr<engine::Harness> h_ = std::make_unique<engine::Harness>(engine::HarnessOptions{
        .seed = 1, .frameTime = 1.f / 60.f, .contentRoot = content_.path()});
};

}  // namespace game::frontrig
