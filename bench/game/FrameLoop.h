#pragma once
// The timed loops of the frame benchmarks: a whole frame per iteration, or one
// behaviour's tick alone, with the allocations they made reported per frame or tick.
#include "AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace bench {

inline void StepFramesCountingAllocations(benchmark::State& state, engine::Harness& h) {
    AllocationProbe probe;
    uint64_t frames = 0;
    for (auto _ : state) {
        h.Step(1);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(probe.Count()) / static_cast<double>(frames);
}

// The world steps untimed between ticks, so the behaviour meets a live scene.
inline void TickCountingAllocations(benchmark::State& state, engine::Harness& h, engine::Behaviour& behaviour) {
    uint64_t ticks = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.Step(1);
        state.ResumeTiming();
        AllocationProbe probe;
        behaviour.Update();
        allocations += probe.Count();
        ++ticks;
    }
    state.counters["allocs/tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
}

}  // namespace bench
