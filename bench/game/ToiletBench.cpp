// The toilet chapter ("Toilet") headless: its load, and a whole frame with
// the spider grandmother chasing the player down the corridor, with her tick
// alone beside it. Entered by "continue" (the opening ends a second in) in
// ghost mode, so she tracks and walks but never kills; her tracking is kept
// fresh between frames so she chases for as long as the benchmark runs.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrannySpiderBot.h"
#include "game/enemies/bots/BotParts.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

constexpr int kSetUpFrames = 2 * 60;  // the opening is over and the spider up

void BM_ToiletLoad(benchmark::State& state) { TimeChapterLoads(state, "Toilet"); }
BENCHMARK(BM_ToiletLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The player in the corridor's west end, the spider out of a burst toilet 15 m east.
game::GrannySpiderBot* StartChase(engine::Harness& h, benchmark::State& state) {
    game::VariblesGlobal::GameContinue = true;
    if (!StartChapter(h, state, "Toilet", 0)) return nullptr;
    h.Step(kSetUpFrames);
    engine::GameObject* player = h.Find("FPSController");
    game::SpawnGranny* marker = h.world().FindObjectOfType<game::SpawnGranny>();
    if (!player || !marker) {
        state.SkipWithError("\"Toilet\" needs \"FPSController\" and a SpawnGranny marker");
        return nullptr;
    }
    player->transform().SetPosition({-20, 0.9, 3});
    marker->transform().SetPosition({-5, 0, 3});
    h.world().Instantiate("_Brackenhold/GrannySpider", {-5, 0, 3}, engine::IdentityQuat());
    h.Step(90);  // past her spawn pose
    game::GrannySpiderBot* spider = game::GrannySpiderBot::instance.Get();
    if (!spider) state.SkipWithError("no spider grandmother came up");
    return spider;
}

void KeepChasing(game::GrannySpiderBot& spider) {
    spider._isPlayerVisible = true;
    spider._playerVisibilityTimer = 0.f;
}

void BM_ToiletFrameSpiderChasing(benchmark::State& state) {
    engine::Harness h;
    game::GrannySpiderBot* spider = StartChase(h, state);
    if (!spider) return;
    AllocationProbe probe;
    uint64_t frames = 0;
    for (auto _ : state) {
        KeepChasing(*spider);
        h.Step(1);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(probe.Count()) / static_cast<double>(frames);
}
BENCHMARK(BM_ToiletFrameSpiderChasing)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ToiletSpiderTick(benchmark::State& state) {
    engine::Harness h;
    game::GrannySpiderBot* spider = StartChase(h, state);
    if (!spider) return;
    uint64_t ticks = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeepChasing(*spider);
        h.Step(1);
        state.ResumeTiming();
        AllocationProbe probe;
        spider->Update();
        allocations += probe.Count();
        ++ticks;
    }
    state.counters["allocs/tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
}
BENCHMARK(BM_ToiletSpiderTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
