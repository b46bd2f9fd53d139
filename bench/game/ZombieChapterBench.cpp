// The zombie chapter ("Game") headless: its load, and a whole frame with twenty
// zombies on the level, nineteen walking their waypoints and one chasing the
// player, plus one zombie's tick alone (it must not allocate). Ghost mode, so
// nobody kills: the chaser is kept on the player's track by hand each frame,
// which costs it a path to the player every frame, the dearest thing a bot does.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "game/enemies/bots/BotController.h"
#include "game/enemies/bots/BotParts.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {
namespace {

constexpr int kZombies = 20;
constexpr uint64_t kSetUpFrames = 2 * 60;  // every zombie has set up and set off by then
constexpr const char* kTemplates[] = {"Objects/GrandpaZombie", "Objects/GrannyZombie"};

// "Game" with eighteen more zombies, one on each of its waypoints in turn;
// null (the benchmark skipped) when the scene lacks its two zombies or waypoints.
std::vector<game::BotController*> StartCrowdedChapter(engine::Harness& h, benchmark::State& state) {
    if (!StartChapter(h, state, "Game", 0)) return {};
    h.Step(1);
    const auto waypoints = h.world().FindObjectsOfType<game::PointBot>();
    if (waypoints.empty() || h.world().FindObjectsOfType<game::BotController>().size() != 2) {
        state.SkipWithError("\"Game\" needs its two zombies and their waypoints");
        return {};
    }
    for (int i = 0; i < kZombies - 2; ++i) {
        const engine::Vec3 at = waypoints[static_cast<size_t>(i) % waypoints.size()]->transform().position();
        h.world().Instantiate(kTemplates[i % 2], at + engine::Vec3(0.f, 1.f, 0.f), engine::IdentityQuat());
    }
    h.Step(kSetUpFrames);
    auto bots = h.world().FindObjectsOfType<game::BotController>();
    if (bots.size() != kZombies) {
        state.SkipWithError("the extra zombies did not all come up");
        return {};
    }
    return bots;
}

// The chaser sees the player afresh every frame, as a bot in sight would.
void KeepChasing(game::BotController& chaser) {
    chaser._isPlayerVisible = true;
    chaser._playerVisibilityTimer = 0.f;
}

void BM_ZombieChapterLoad(benchmark::State& state) { TimeChapterLoads(state, "Game"); }
BENCHMARK(BM_ZombieChapterLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ZombieChapterFrame(benchmark::State& state) {
    engine::Harness h;
    const auto bots = StartCrowdedChapter(h, state);
    if (bots.empty()) return;
    game::BotController& chaser = *bots.front();
    AllocationProbe probe;
    uint64_t frames = 0;
    for (auto _ : state) {
        KeepChasing(chaser);
        h.Step(1);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(probe.Count()) / static_cast<double>(frames);
    int walking = 0;
    for (const auto* bot : bots) walking += bot->_State == game::BotController::kWalk ? 1 : 0;
    state.counters["walking"] = walking;
}
BENCHMARK(BM_ZombieChapterFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One bot's tick alone, the chaser's (it plans a path to the player each time).
void BM_ZombieChaserTick(benchmark::State& state) {
    engine::Harness h;
    const auto bots = StartCrowdedChapter(h, state);
    if (bots.empty()) return;
    game::BotController& chaser = *bots.front();
    uint64_t ticks = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeepChasing(chaser);
        h.Step(1);
        KeepChasing(chaser);
        state.ResumeTiming();
        AllocationProbe probe;
        chaser.Update();
        allocations += probe.Count();
        ++ticks;
    }
    state.counters["allocs/tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
}
BENCHMARK(BM_ZombieChaserTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
