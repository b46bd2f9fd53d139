#pragma once
// The timed loop of a whole-frame benchmark: one frame per iteration, with the
// allocations those frames made reported per frame.
#include "AllocationCounter.h"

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

}  // namespace bench
