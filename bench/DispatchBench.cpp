// Per-frame dispatch: a world of 10,000 objects, each with one behaviour, stepped
// frame after frame. The figures to watch are the cost per behaviour and the heap
// allocations per frame, which must stay at zero once the scene has started.
#include "AllocationCounter.h"
#include "BenchBehaviours.h"
#include "ContentRoot.h"

#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {
namespace {

constexpr int kObjects = 10'000;
constexpr float kFrame = 1.f / 60.f;

// Everything the timed loop needs, built and started before the clock runs.
template <class B>
struct StartedWorld {
    ContentRoot content;
    std::unique_ptr<engine::World> world;
    std::vector<B*> behaviours;

    StartedWorld() {
        engine::WorldOptions options;
        options.contentRoot = content.path();
        options.seed = 1;
        world = std::make_unique<engine::World>(options);
        behaviours.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject* go = world->CreateObject("Counter" + std::to_string(i));
            behaviours.push_back(go->AddComponent<B>());
        }
        world->Frame(kFrame);  // Start runs here and fills the update lists
    }
};

void ReportPerFrame(benchmark::State& state, uint64_t allocations) {
    // Inverted rates read as time per behaviour, in the table's own units.
    state.counters["per_behaviour"] =
        benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Dispatch_Update(benchmark::State& state) {
    StartedWorld<BenchCounter> s;
    engine::World& world = *s.world;
    AllocationProbe probe;
    for (auto _ : state) world.Frame(kFrame);
    const uint64_t allocations = probe.Count();

    const int expected = static_cast<int>(state.iterations()) + 1;  // the warm-up frame too
    for (BenchCounter* b : s.behaviours)
        if (b->updates != expected) {
            state.SkipWithError("a behaviour missed an Update");
            return;
        }
    ReportPerFrame(state, allocations);
}
BENCHMARK(BM_Dispatch_Update);

// Every other object deactivated after it started: its behaviour stays in the update
// list and is skipped each frame, the worst case for the branch that skips it.
void BM_Dispatch_HalfInactive(benchmark::State& state) {
    StartedWorld<BenchCounter> s;
    engine::World& world = *s.world;
    for (size_t i = 1; i < s.behaviours.size(); i += 2) s.behaviours[i]->gameObject().SetActive(false);
    world.Frame(kFrame);
    AllocationProbe probe;
    for (auto _ : state) world.Frame(kFrame);
    const uint64_t allocations = probe.Count();

    const int active = static_cast<int>(state.iterations()) + 2;
    for (size_t i = 0; i < s.behaviours.size(); ++i)
        if (s.behaviours[i]->updates != (i % 2 == 0 ? active : 1)) {
            state.SkipWithError("an inactive object ticked, or an active one did not");
            return;
        }
    ReportPerFrame(state, allocations);
    state.counters["per_active"] =
        benchmark::Counter(kObjects / 2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Dispatch_HalfInactive);

// Behaviours without Update never enter the update list: the frame should cost
// about what an empty world costs.
void BM_Dispatch_NoUpdate(benchmark::State& state) {
    StartedWorld<BenchIdle> s;
    engine::World& world = *s.world;
    AllocationProbe probe;
    for (auto _ : state) world.Frame(kFrame);
    const uint64_t allocations = probe.Count();

    for (BenchIdle* b : s.behaviours)
        if (!b->started) {
            state.SkipWithError("a behaviour never started");
            return;
        }
    ReportPerFrame(state, allocations);
}
BENCHMARK(BM_Dispatch_NoUpdate);

// The floor: a frame of a world with nothing in it.
void BM_Dispatch_EmptyWorld(benchmark::State& state) {
    ContentRoot content;
    engine::WorldOptions options;
    options.contentRoot = content.path();
    options.seed = 1;
    engine::World world(options);
    world.Frame(kFrame);
    AllocationProbe probe;
    for (auto _ : state) world.Frame(kFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(probe.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Dispatch_EmptyWorld);

}  // namespace
}  // namespace bench
