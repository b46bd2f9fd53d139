// Chapter 1 ("game") headless with the player standing still and a wheel in the
// hand: the hand controller shows the wheel every frame and asks every frame
// whether the car already has that wheel (it never gets it here). The frame
// figure is the whole scene; the tick figure is the hand controller alone.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/MeHuman.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

struct WheelInHand {
    engine::Harness h;
    game::MeHuman* hand = nullptr;

    explicit WheelInHand(benchmark::State& state) {
        game::ResetProcessState();
        game::Install(h.world());
        game::VariblesGlobal::_Device = "desktop";
        if (auto loaded = h.LoadScene("game"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        h.Step(1);
        hand = h.world().FindObjectOfType<game::MeHuman>();
        if (!hand || !h.Find("gm_wheel1")) {
            state.SkipWithError("scene \"game\" needs a MeHuman and \"gm_wheel1\"");
            hand = nullptr;
            return;
        }
        // What the wheel's pick-up does.
        h.Find("gm_wheel1")->SetActive(false);
        game::VariblesGlobal::SelectObject = "wheel1";
        h.Step(60);  // the swap, then settled caches
        if (game::VariblesGlobal::SelectObject != "wheel1" || !h.Find("FPS_wheel")) {
            state.SkipWithError("the wheel is not in the hand");
            hand = nullptr;
        }
    }
};

void BM_HandWheelFrame(benchmark::State& state) {
    WheelInHand stage(state);
    if (!stage.hand) return;
    StepFramesCountingAllocations(state, stage.h);
}
BENCHMARK(BM_HandWheelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HandWheelTick(benchmark::State& state) {
    WheelInHand stage(state);
    if (!stage.hand) return;
    uint64_t ticks = 0, allocations = 0;
    for (auto _ : state) {
        AllocationProbe probe;
        stage.hand->Update();
        allocations += probe.Count();
        ++ticks;
    }
    state.counters["allocs/tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
    state.counters["objects"] = static_cast<double>(stage.h.world().objects().size());
}
BENCHMARK(BM_HandWheelTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
