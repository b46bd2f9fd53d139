// The animation step: a crowd of posed characters and a set of looping
// cut-scenes with frequent events, stepped frame after frame. The figures to
// watch are the cost per character and per clip and the heap allocations per
// frame, which must stay at zero once everything has been read and started.
#include "AllocationCounter.h"
#include "ContentRoot.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

// What clip events call in these runs; the count proves they fired.
class BenchEventSink : public engine::Behaviour {
    OLDHOUSE_TYPE(BenchEventSink)
public:
    int hits = 0;
    void Hit() { ++hits; }
};
OLDHOUSE_REGISTER(BenchEventSink)
OLDHOUSE_OPERATION(BenchEventSink, Hit)

namespace {

constexpr float kFrame = 1.f / 60.f;

constexpr const char* kController = R"({ "blend": 0.2, "bools": {
  "idle": { "default": true }, "walk": { "pose": "walk" }, "search": { "pose": "search" },
  "attack": { "pose": "lunge" }, "die": { "pose": "fall" } } })";

// Half a second a pass, an event every eighth of a second; the activation track
// is added only where asked for (see BM_AnimationActivation).
constexpr const char* kClipStart = R"({ "length": 0.5,
  "tracks": [
    { "path": "A", "position": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.25, "value": [1, 0, 0] },
                                 { "time": 0.5, "value": [0, 0, 0] } ],
                   "rotation": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 360, 0] } ] })";
constexpr const char* kActivationTrack = R"(,
    { "path": "B", "active": [ { "time": 0.1, "value": false }, { "time": 0.3, "value": true } ] })";
constexpr const char* kClipEnd = R"( ],
  "events": [
    { "time": 0.0,   "target": "A", "component": "BenchEventSink", "operation": "Hit" },
    { "time": 0.125, "target": "A", "component": "BenchEventSink", "operation": "Hit" },
    { "time": 0.25,  "target": "A", "component": "BenchEventSink", "operation": "Hit" },
    { "time": 0.375, "target": "A", "component": "BenchEventSink", "operation": "Hit" } ] })";

struct AnimatedWorld {
    ContentRoot content;
    std::unique_ptr<engine::World> world;
    std::vector<BenchEventSink*> sinks;

    AnimatedWorld(int characters, int clips, bool switchObjects = false) {
        content.Write("animators/Bench.json", kController);
        content.Write("clips/Bench.json",
                      std::string(kClipStart) + (switchObjects ? kActivationTrack : "") + kClipEnd);
        engine::WorldOptions options;
        options.contentRoot = content.path();
        options.seed = 1;
        world = std::make_unique<engine::World>(options);
        const char* states[] = {"walk", "search", "attack", "die"};
        for (int i = 0; i < characters; ++i) {
            engine::GameObject* go = world->CreateObject("Character" + std::to_string(i));
            world->CreateObject("Body", go)->transform().SetLocalPosition({0, 1, 0});
            auto* animator = go->AddComponent<engine::Animator>();
            animator->SetController("Bench");
            animator->SetOnlyBool(states[i % 4]);
        }
        for (int i = 0; i < clips; ++i) {
            engine::GameObject* go = world->CreateObject("Cutscene" + std::to_string(i));
            sinks.push_back(world->CreateObject("A", go)->AddComponent<BenchEventSink>());
            world->CreateObject("B", go);
            auto* player = go->AddComponent<engine::AnimationPlayer>();
            player->loop = true;
            player->Play("Bench");
        }
        // A second of frames: files read, lists grown, every clip round its loop.
        for (int i = 0; i < 60; ++i) world->Frame(kFrame);
    }
};

void Run(benchmark::State& state, bool switchObjects) {
    const int characters = static_cast<int>(state.range(0));
    const int clips = static_cast<int>(state.range(1));
    AnimatedWorld s(characters, clips, switchObjects);
    const int hitsBefore = s.sinks.empty() ? 0 : s.sinks[0]->hits;
    AllocationProbe probe;
    for (auto _ : state) s.world->Frame(kFrame);
    const uint64_t allocations = probe.Count();

    if (!s.sinks.empty() && state.iterations() >= 60 && s.sinks[0]->hits == hitsBefore) {
        state.SkipWithError("clip events stopped firing");
        return;
    }
    state.counters["per_item"] = benchmark::Counter(characters + clips, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
void BM_Animation(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Animation)->Args({1000, 0})->Args({0, 200})->Args({1000, 200});

// Clips that switch objects on and off cost what GameObject::SetActive costs,
// allocations included (13 switches a frame here).
void BM_AnimationActivation(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_AnimationActivation)->Args({0, 200});

}  // namespace
}  // namespace bench
