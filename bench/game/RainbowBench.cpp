// The rainbow chapter ("RainBowGame") headless: its load, and a whole frame
// with both grandparents walking the yard and both boys on their rounds,
// once the diodes are laid out and the boys set up. Ghost mode, so the adults
// look (every sight ray is cast) but never catch the player at the start.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/chapters/RainBowGame/Boy.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

constexpr uint64_t kSetUpFrames = 3 * 60;  // the diodes are down and the boys set up by then

void BM_RainbowLoad(benchmark::State& state) { TimeChapterLoads(state, "RainBowGame"); }
BENCHMARK(BM_RainbowLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_RainbowFrame(benchmark::State& state) {
    engine::Harness h;
    if (!StartChapter(h, state, "RainBowGame", 0)) return;
    h.Step(kSetUpFrames);
    if (!h.Find("GrandMA") || !h.Find("GrandPA") || h.world().FindObjectsOfType<game::RainBowGame_Boy>().size() != 2) {
        state.SkipWithError("\"RainBowGame\" needs \"GrandMA\", \"GrandPA\" and the two boys");
        return;
    }
    StepFramesCountingAllocations(state, h);
    int hiding = 0;
    for (const auto* boy : h.world().FindObjectsOfType<game::RainBowGame_Boy>()) hiding += boy->_TimeStay > 0.f ? 1 : 0;
    state.counters["boysHiding"] = hiding;
}
BENCHMARK(BM_RainbowFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
