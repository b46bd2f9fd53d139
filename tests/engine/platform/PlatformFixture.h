#pragma once
// A headless world with the simulated libraries at their defaults, a log of
// the events callbacks saw (each with the frame it arrived in), and a mouse
// click on a stand-in's control.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/platform/Simulation.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platformtest {

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::platform::Simulation::Reset();
        engine::Application::SetPaused(false);
    }
    void TearDown() override {
        engine::platform::Simulation::Reset();
        engine::Application::SetPaused(false);
    }

    engine::platform::Simulation& sim() { return engine::platform::Simulation::Current(); }
    engine::World& world() { return h.world(); }
    uint64_t frame() { return h.world().time().frameCount; }

    // A callback that writes its name to the log.
    std::function<void()> Note(std::string what) {
        return [this, what] { Record(what); };
    }
    // When the first entry with that name arrived (0: never).
    uint64_t FrameOf(const std::string& what) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == what) return frames[i];
        return 0;
    }
    void Record(std::string what) {
        log.push_back(std::move(what));
        frames.resize(log.size(), h.world().time().frameCount);
    }

    // Presses and releases the mouse on a control of a stand-in, as a player would.
    void Click(const std::string& path) {
        engine::GameObject* go = h.Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* ui = h.world().system<engine::UiSystem>();
        ui->Layout(ui->screenSize());
        const engine::UiRect* rect = ui->ButtonRect(*go->GetComponent<engine::Button>());
        ASSERT_NE(rect, nullptr) << path;
        auto* router = h.world().system<engine::PointerRouter>();
        router->Post({engine::PointerEvent::Kind::Press, rect->center(), 0});
        router->Post({engine::PointerEvent::Kind::Release, rect->center(), 0});
        h.Step(1);
    }

    engine::Harness h;
    std::vector<std::string> log;
    std::vector<uint64_t> frames;
};

}  // namespace platformtest
