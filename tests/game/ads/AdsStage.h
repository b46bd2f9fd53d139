#pragma once
// A headless scene holding one ad facade, with the simulated networks at their
// defaults, the network reachable, English as the device language, and the
// consent gate open (a test closes it through ConsertController::_StateAD). Debug log lines are collected so a
// test can count what an adapter asked the network for.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Simulation.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/ads/ADSOverlays.h"
#include "game/ads/ADSTarnwick.h"
#include "game/ads/ADSadmob.h"
#include "game/ads/ADSyandex.h"
#include "game/ads/ConsertController.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {

class AdsStage : public ::testing::Test {
protected:
    void SetUp() override {
        Arrange();
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override { engine::Log::SetSink(previousSink_); }

    // A fresh process again, for tests that run a table of cases in one test.
    void Reset() {
        game::ResetProcessState();
        Arrange();
    }

    // What every ads test starts from: consent given, online, an English device.
    void Arrange() {
        VariblesGlobal::_DEBUG = true;
        VariblesGlobalTextConst::_T[20] = "Loading";
        ConsertController::_StateAD = true;
        Online(true);
        engine::Application::OverrideSystemLanguage("English");
    }

    static void Online(bool online) {
        engine::Application::OverrideReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : engine::NetworkReachability::NotReachable);
    }

    // Loads a scene whose "Ads" object holds a facade with these extra fields.
    void Load(const std::string& fields = "") {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Ads","components":[{"type":"ADSTarnwick")" +
                                           (fields.empty() ? "" : "," + fields) + "}]}]}")));
        h.Step(2);  // the facade starts, then the adapter it attached
        ASSERT_NE(facade(), nullptr);
    }

    ADSTarnwick* facade() { return h.Find("Ads") ? h.Find("Ads")->GetComponent<ADSTarnwick>() : nullptr; }
    template <class A>
    A* adapter() {
        return h.Find("Ads")->GetComponent<A>();
    }
    engine::platform::Simulation& sim() { return engine::platform::Simulation::Current(); }
    size_t pending() { return engine::platform::PlatformEvents::Of(h.world()).pendingCount(); }
    int Logged(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    std::string OverlayText(const char* name) {
        engine::GameObject* go = h.Find(name);
        if (!go) return "";
        auto* text = go->GetComponentInChildren<engine::Text>();
        return text ? text->text : "";
    }

    gametest::GameHarness h;
    std::vector<std::string> log;

private:
    engine::Log::Sink previousSink_;
};

}  // namespace game::testing
