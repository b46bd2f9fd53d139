// Creating and destroying objects from a template: 1,000 crates a frame, each a
// root with a mesh, a box collider, a behaviour with fields and a child, placed at
// a pose, then destroyed at the end of the same frame.
#include "AllocationCounter.h"
#include "BenchBehaviours.h"
#include "ContentRoot.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/Prefab.h"  // Resources.h alone leaves Prefab incomplete
#include "engine/data/Resources.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {
namespace {

// Measures the full life of template objects: instantiate a batch, destroy it, and run the frame
// that removes it. The template file is written before the world opens its content folder, and a
// trial load stops the run early if it fails. Poses and the pointer array are prepared before
// timing, so the loop holds only engine work.
constexpr int kPerFrame = 1'000;
constexpr float kFrame = 1.f / 60.f;

// Each crate makes two objects, the root and its Lid, so the per-object figures below are really
// per crate.
constexpr const char* kCrate = R"({
  "name": "Crate",
  "tag": "Pickup",
  "mesh": { "shape": "box", "color": [0.55, 0.35, 0.2, 1] },
  "colliders": [ { "shape": "box", "size": [1, 1, 1], "center": [0, 0.5, 0] } ],
  "components": [ { "type": "BenchSpinner", "speed": 45, "axis": [0, 1, 0] } ],
  "children": [
    { "name": "Lid", "position": [0, 1.05, 0], "mesh": { "shape": "box", "color": [0.4, 0.25, 0.15, 1] } }
  ]
})";

void BM_Template_InstantiateDestroy(benchmark::State& state) {
    ContentRoot content;
    content.Write("templates/Bench/Crate.json", kCrate);
    engine::WorldOptions options;
    options.contentRoot = content.path();
    options.seed = 1;
    engine::World world(options);
    if (!world.resources().Load("Bench/Crate")) {
        state.SkipWithError("the crate template did not load");
        return;
    }

    std::vector<engine::Vec3> positions;
    std::vector<engine::Quat> rotations;
    for (int i = 0; i < kPerFrame; ++i) {
        // Rows of 40: i = 41 stands at x = 1, z = 1.
        positions.emplace_back(static_cast<float>(i % 40), 0.f, static_cast<float>(i / 40));
        rotations.push_back(engine::EulerDegrees(0.f, static_cast<float>(i % 360), 0.f));
    }
    std::vector<engine::GameObject*> crates(kPerFrame, nullptr);
    world.Frame(kFrame);

    AllocationProbe probe;
    for (auto _ : state) {
        for (int i = 0; i < kPerFrame; ++i) crates[i] = world.Instantiate("Bench/Crate", positions[i], rotations[i]);
        // These pointers must not be used after the frame below; the next round overwrites every
        // slot before reading it.
        for (engine::GameObject* crate : crates) world.Destroy(crate);
        world.Frame(kFrame);
    }
    const uint64_t allocations = probe.Count();

    // Checked after timing, since leftover crates would make later iterations work in an ever
    // fuller world.
    if (world.liveObjectCount() != 0) {
        state.SkipWithError("crates outlived the frame they were destroyed in");
        return;
    }
    // Inverted rate, so it reads as seconds per crate: a 2 ms iteration gives 2 µs.
    state.counters["per_object"] =
        benchmark::Counter(kPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Divided by crates here and by iterations in the library: 500,000 allocations over 100
    // iterations give 5.
    state.counters["allocs_per_object"] =
        benchmark::Counter(static_cast<double>(allocations) / kPerFrame, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Template_InstantiateDestroy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
