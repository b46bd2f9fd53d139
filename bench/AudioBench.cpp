// Sound: a frame with many 3D voices, footsteps restarted on every source each
// frame (the clip changes each time, as the walking code does it), and the mix
// itself. Allocations per frame must stay at zero once the clips are loaded.
#include "AllocationCounter.h"
#include "ContentRoot.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kSources = 32;
constexpr float kFrame = 1.f / 60.f;
const char* const kSteps[] = {"Steps/step0", "Steps/step1", "Steps/step2", "Steps/step3", "Steps/step4", "Steps/step5"};

struct SoundWorld {
    ContentRoot content;
    std::unique_ptr<engine::World> world;
    engine::Mixer* mixer = nullptr;
    std::vector<engine::AudioSource*> sources;

    explicit SoundWorld(bool loop) {
        engine::WorldOptions options;
        options.contentRoot = content.path();
        options.seed = 1;
        world = std::make_unique<engine::World>(options);
        mixer = world->system<engine::Mixer>();
        for (const char* path : kSteps)  // a second of a tone each
            mixer->clips().Add(engine::AudioClip(path, 22050, 1, std::vector<float>(22050, 0.1f)));
        for (int i = 0; i < kSources; ++i) {
            engine::GameObject* go = world->CreateObject("Walker" + std::to_string(i));
            go->transform().SetPosition({static_cast<float>(i % 8) * 3.f, 0.f, static_cast<float>(i / 8) * 3.f});
            auto* s = go->AddComponent<engine::AudioSource>();
            s->clip = kSteps[i % 6];
            s->spatialBlend = 1.f;
            s->loop = loop;
            s->Play();
            sources.push_back(s);
        }
        world->Frame(kFrame);
    }
};

void Report(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Audio_FrameWith32Voices(benchmark::State& state) {
    SoundWorld s(/*loop=*/true);
    AllocationProbe probe;
    for (auto _ : state) s.world->Frame(kFrame);
    Report(state, probe.Count());
}
BENCHMARK(BM_Audio_FrameWith32Voices);

void BM_Audio_FootstepOnEverySourceEachFrame(benchmark::State& state) {
    SoundWorld s(/*loop=*/false);
    int n = 0;
    AllocationProbe probe;
    for (auto _ : state) {
        for (engine::AudioSource* source : s.sources) {
            source->clip = kSteps[n++ % 6];
            source->Play();
        }
        s.world->Frame(kFrame);
        s.mixer->ClearPlays();  // the record of plays is for tests; keep it from growing here
    }
    Report(state, probe.Count());
}
BENCHMARK(BM_Audio_FootstepOnEverySourceEachFrame);

// What the device asks for at 60 fps: 800 stereo frames at 48 kHz.
void BM_Audio_Mix800FramesOf32Voices(benchmark::State& state) {
    SoundWorld s(/*loop=*/true);
    std::vector<float> out(2 * 800);
    AllocationProbe probe;
    for (auto _ : state) {
        s.mixer->Mix(out.data(), 800);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["per_voice_frame"] = benchmark::Counter(
        800.0 * kSources, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Report(state, probe.Count());
}
BENCHMARK(BM_Audio_Mix800FramesOf32Voices);

}  // namespace
}  // namespace bench
