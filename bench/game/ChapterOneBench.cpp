// Chapter 1 ("game") as the desktop plays it, headless: the whole scene with its
// behaviours, the player holding W and turning slowly so the aim ray, the ground
// rays and the character controller all work every frame. The grandmother is there
// but, in the ghost mode a fresh start has, never sees the player (the chase
// has its own benchmark).
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

void BM_ChapterOneLoad(benchmark::State& state) { TimeChapterLoads(state, "game"); }
BENCHMARK(BM_ChapterOneLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ChapterOneWalkingFrame(benchmark::State& state) {
    engine::Harness h;
    StartChapterOne(h, state, 0);
    auto* input = h.world().system<engine::Input>();
    h.OnInput([input](uint64_t frame) {
        if (frame == 2) input->PostKey(engine::Key::W, true);
        input->PostMouseDelta({0.5f, 0.f});  // a slow turn: the walk sweeps the room
    });
    h.Step(60);  // settle: first frames build caches
    StepFramesCountingAllocations(state, h);
}
BENCHMARK(BM_ChapterOneWalkingFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
