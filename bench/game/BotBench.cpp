// Bots on a fixture level, headless, classic mode: twenty zombies patrolling
// twelve waypoints on one side of a long wall, and on the other side one that
// chases the player. The player stays in its sight and jumps to the arena's
// other end whenever it comes within 4 m, so the chase never ends in a kill:
// every frame the chaser casts its sight ray and plans a path to the player.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/bots/BotController.h"
#include "game/player/FPSController.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace bench {
namespace {

using engine::Vec3;

constexpr int kPatrollers = 20;
const Vec3 kEnds[2] = {{20.f, 0.9f, -12.f}, {20.f, 0.9f, 12.f}};

std::string At(const Vec3& v) {
    return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
}

std::string Level() {
    std::string o = R"({"name":"Registry","components":[{"type":"LoadGame0"}]},
        {"name":"Floor","components":[{"type":"NavMeshStatic","walkable":true}],
         "children":[{"name":"Ground","position":[0,-0.1,0],"colliders":[{"shape":"box","size":[80,0.2,80]}]}]},
        {"name":"Divide","position":[5,0,0],"components":[{"type":"NavMeshStatic","walkable":false}],
         "colliders":[{"shape":"box","size":[0.4,4,80],"center":[0,2,0]}]},
        {"name":"HUD"},
        {"name":"PlayerSpawn","position":[20,0,-20],"components":[{"type":"SpawnPlayer"}]},
        {"name":"SpawnGrandpa","position":[-20,0,0],"components":[{"type":"SpawnGrandpa"}]},
        {"name":"SpawnGranny","position":[-20,0,10],"components":[{"type":"SpawnGranny"}]},)";
    for (int i = 0; i < 12; ++i) {
        const Vec3 p{-35.f + 6.f * static_cast<float>(i % 6), 0.f, i < 6 ? -25.f : 25.f};
        o += R"({"name":"Point)" + std::to_string(i) + R"(","position":)" + At(p) +
             R"(,"components":[{"type":"PointBot"}]},)";
    }
    for (int i = 0; i < kPatrollers; ++i)
        o += std::string(R"({"template":"Objects/)") + (i % 2 ? "GrannyZombie" : "GrandpaZombie") +
             R"(","name":"Patrol)" + std::to_string(i) + R"("},)";
    o += R"({"template":"Objects/GrandpaZombie","name":"Chaser"},)";
    o += R"({"template":"FPSController","position":)" + At(kEnds[1]) + "}";
    return R"({"objects":[)" + o + "]}";
}

struct BotLevel {
    engine::Harness h;
    game::BotController* chaser = nullptr;
    game::BotController* patroller = nullptr;
    engine::GameObject* player = nullptr;
    int end = 1;

    explicit BotLevel(benchmark::State& state) {
        game::ResetProcessState();
        game::Install(h.world());
        game::VariblesGlobal::GameMode = 1;
        game::VariblesGlobal::_Lifes = 3;
        if (auto loaded = h.LoadSceneJson(Level(), "BotBench"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        game::VariblesGlobal::_Canvas = h.Find("HUD");
        h.Step(1);
        // Each patroller starts at its own place on a grid; they all go home
        // to the same markers only after a kill, which never comes here.
        for (int i = 0; i < kPatrollers; ++i) {
            auto* bot = h.Find("Patrol" + std::to_string(i))->GetComponent<game::BotController>();
            bot->TeleportTo(Vec3(-35.f + 7.f * static_cast<float>(i % 5), 0.f, -15.f + 8.f * static_cast<float>(i / 5)));
            bot->_State = game::BotController::kChooseWaypoint;
        }
        chaser = h.Find("Chaser")->GetComponent<game::BotController>();
        chaser->TeleportTo(Vec3(20.f, 0.f, 0.f));
        chaser->transform().SetRotation(engine::EulerDegrees(0.f, 0.f, 0.f));  // facing the player's first end
        chaser->_State = game::BotController::kWalk;
        patroller = h.Find("Patrol0")->GetComponent<game::BotController>();
        player = h.Find("FPSController");
        h.OnInput([this](uint64_t frame) { MovePlayer(frame); });
        h.Step(120);  // settle: first frames build caches, the chase is on
        if (!chaser->_isPlayerVisible) state.SkipWithError("the chaser does not see the player");
    }

    void MovePlayer(uint64_t frame) {
        const Vec3 me = chaser->transform().position();
        if (glm::distance(me, player->transform().position()) < 4.f) end = 1 - end;
        const float wobble = 0.3f * std::sin(static_cast<float>(frame) * 0.2f);
        player->transform().SetPosition(kEnds[end] + Vec3(wobble, 0.f, 0.f));
    }
};

void BM_BotLevelFrame(benchmark::State& state) {
    BotLevel level(state);
    if (!level.chaser) return;
    StepFramesCountingAllocations(state, level.h);
    state.counters["killed"] = level.player->GetComponent<game::FPSController>()->PlayerState == "dead";
}
BENCHMARK(BM_BotLevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The chaser's own per-frame tick: tracking and a path to the player.
void BM_BotChaseTick(benchmark::State& state) {
    BotLevel level(state);
    if (!level.chaser) return;
    TickCountingAllocations(state, level.h, *level.chaser);
}
BENCHMARK(BM_BotChaseTick)->Iterations(3000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A patroller's tick: waypoints, lingering and animation.
void BM_BotPatrolTick(benchmark::State& state) {
    BotLevel level(state);
    if (!level.patroller) return;
    TickCountingAllocations(state, level.h, *level.patroller);
}
BENCHMARK(BM_BotPatrolTick)->Iterations(3000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The chaser's sight and attack in the physics step: range, cone, one ray.
void BM_BotSightStep(benchmark::State& state) {
    BotLevel level(state);
    if (!level.chaser) return;
    uint64_t steps = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.h.Step(1);
        state.ResumeTiming();
        AllocationProbe probe;
        level.chaser->FixedUpdate();
        allocations += probe.Count();
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_BotSightStep)->Iterations(3000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
