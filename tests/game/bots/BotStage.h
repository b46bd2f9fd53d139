#pragma once
// A small stage for the bots: a walkable floor, the player's rig from its
// template, the registries, a stand-in HUD canvas, the player's spawn marker,
// waypoints and the zombie pair's spawn markers. Options place the bots, walls
// and anything else a test needs.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/testing/Harness.h"
#include "game/core/Constants.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/bots/BotController.h"
#include "game/player/FPSController.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

inline std::string BotJson(const engine::Vec3& v) {
    std::ostringstream s;
    s.precision(9);
    s << "[" << v.x << "," << v.y << "," << v.z << "]";
    return s.str();
}

// A marker object carrying one behaviour (PointBot, SpawnGrandpa, ...).
inline std::string Marker(const std::string& name, const std::string& type, const engine::Vec3& at) {
    return R"({"name":")" + name + R"(","position":)" + BotJson(at) + R"(,"components":[{"type":")" + type + R"("}]},)";
}

// A solid wall, 4 wide, 3 high, 0.3 thick, across the Z axis at `at`.
inline std::string Wall(const std::string& name, const engine::Vec3& at, float yaw = 0.f) {
    return R"({"name":")" + name + R"(","position":)" + BotJson(at) + R"(,"rotation":[0,)" + std::to_string(yaw) +
           R"(,0],"colliders":[{"shape":"box","size":[4,3,0.3],"center":[0,1.5,0]}],
              "components":[{"type":"NavMeshStatic","walkable":false}]},)";
}

struct BotStageOptions {
    int gameMode = 1;                     // classic: "norm"
    engine::Vec3 player{0.f, 0.9f, -20.f};  // the rig's middle; well behind a bot at the origin
    engine::Vec3 spawnPlayer{0.f, 0.f, -25.f};
    engine::Vec3 spawnGrandpa{0.f, 0.f, 0.f};
    engine::Vec3 spawnGranny{6.f, 0.f, 0.f};
    std::vector<engine::Vec3> waypoints{{0.f, 0.f, 10.f}, {10.f, 0.f, 10.f}};
    bool grandpa = true;
    bool granny = false;
    bool player_ = true;  // without the rig: bots with nobody to see
    std::string extra{};  // more objects, each followed by a comma
};

class BotStage {
public:
    explicit BotStage(BotStageOptions o = {}, engine::HarnessOptions harness = {})
        : h(std::make_unique<gametest::GameHarness>(harness)), options(std::move(o)) {
        VariblesGlobal::GameMode = options.gameMode;
        VariblesGlobal::_Lifes = 3;
    }

    void Load() {
        std::string objects = options.extra;
        objects += R"({"name":"Registry","components":[{"type":"LoadGame0"}]},)";
        objects += R"({"name":"Floor","components":[{"type":"NavMeshStatic","walkable":true}],"children":[
                        {"name":"Ground","position":[0,-0.1,0],"colliders":[{"shape":"box","size":[80,0.2,80]}]}]},)";
        objects += R"({"name":"HUD"},)";
        objects += Marker("PlayerSpawn", "SpawnPlayer", options.spawnPlayer);
        objects += Marker("SpawnGrandpa", "SpawnGrandpa", options.spawnGrandpa);
        objects += Marker("SpawnGranny", "SpawnGranny", options.spawnGranny);
        for (size_t i = 0; i < options.waypoints.size(); ++i)
            objects += Marker("Point" + std::to_string(i), "PointBot", options.waypoints[i]);
        if (options.grandpa) objects += R"({"template":"Objects/GrandpaZombie","position":[0,0,0]},)";
        if (options.granny) objects += R"({"template":"Objects/GrannyZombie","position":[0,0,0]},)";
        if (options.player_) objects += R"({"template":"FPSController","position":)" + BotJson(options.player) + "},";
        objects.pop_back();
        ASSERT_TRUE(Loaded(h->LoadSceneJson(R"({"objects":[)" + objects + "]}")));
        VariblesGlobal::_Canvas = h->Find("HUD");
        h->Step(1);
    }

    BotController& grandpa() const { return *h->FindAny("GrandpaZombie")->GetComponent<BotController>(); }
    BotController& granny() const { return *h->FindAny("GrannyZombie")->GetComponent<BotController>(); }
    FPSController& player() const { return *FPSController::instance.Get(); }
    engine::GameObject& body() const { return player().gameObject(); }

    // Holds a bot still at `at`, facing `yaw` degrees from +Z: a state the
    // movement step leaves alone, so only sight and the kill act.
    static void Freeze(BotController& bot, const engine::Vec3& at, float yaw = 0.f) {
        bot._State = kFrozen;
        bot.TeleportTo(at);
        bot.transform().SetRotation(engine::EulerDegrees(0.f, yaw, 0.f));
    }
    static constexpr int kFrozen = 999;

    // Puts the player's rig at `at` (its middle) and lets physics see it there.
    void MovePlayer(const engine::Vec3& at) {
        body().transform().SetPosition(at);
        h->Step(1);
    }

    std::unique_ptr<engine::Harness> h;
    BotStageOptions options;
};

}  // namespace game::testing
