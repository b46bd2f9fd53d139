// The Halloween chapter headless in ghost mode, past its opening, with the
// whole horde out: the player walks a wide circle in the yard and a skeleton
// on every spot chases them (ghost skeletons never capture, so the chase never
// ends). The frame, one skeleton's tick alone, and the loads of the chapter
// and its results.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/core/Primitives.h"
#include "engine/testing/Harness.h"
#include "game/chapters/halloween/Intro.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Skeleton.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace bench {
namespace {

constexpr float kCircle = 7.f;        // metres round the middle of the yard
constexpr float kAngularSpeed = 0.4f;  // radians per second: about 2.8 m/s

struct Horde {
    engine::Harness h;
    engine::GameObject* player = nullptr;
    game::Skeleton* one = nullptr;
    int skeletons = 0;

    explicit Horde(benchmark::State& state) {
        if (!StartChapter(h, state, "halloween", 0)) return;
        h.Step(2);
        if (auto* skip = h.world().FindObjectOfType<game::H_SkipButton>()) skip->_SkipButton();
        player = h.Find("FPSController");
        if (!player) {
            state.SkipWithError("the chapter scene has no \"FPSController\"");
            return;
        }
        // In through the gate: it shuts and the first four rise; then one on every other spot.
        player->transform().SetPosition({0.f, 0.95f, -18.5f});
        h.Step(5);
        const auto spots = h.world().FindGameObjectsWithTag("SpawnBot");
        for (size_t i = 4; i < spots.size(); ++i)
            h.world().Instantiate("Skeleton", spots[i]->transform().position(), engine::IdentityQuat());
        h.OnInput([this](uint64_t frame) { Walk(frame); });
        h.Step(240);  // they set off and close in
        for (engine::GameObject* go : h.world().FindGameObjectsWithTag("Bot"))
            if (auto* s = go->GetComponent<game::Skeleton>()) {
                ++skeletons;
                one = s;
            }
        if (!one) state.SkipWithError("no skeleton rose");
    }

    void Walk(uint64_t frame) {
        const float a = kAngularSpeed * static_cast<float>(frame) / 60.f;
        player->transform().SetPosition({kCircle * std::cos(a), 0.95f, -6.f + kCircle * std::sin(a)});
    }
};

void BM_HalloweenLoad(benchmark::State& state) { TimeChapterLoads(state, "halloween"); }
BENCHMARK(BM_HalloweenLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The results: no player there, so timed by hand like the chapter loads but without its check.
void BM_FinalHalloweenLoad(benchmark::State& state) {
    for (auto _ : state) {
        engine::Harness h;
        const auto start = std::chrono::steady_clock::now();
        game::ResetProcessState();
        game::Install(h.world());
        if (auto loaded = h.LoadScene("finalhalloween"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        h.Step(1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_FinalHalloweenLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_HalloweenHordeChaseFrame(benchmark::State& state) {
    Horde horde(state);
    if (!horde.one) return;
    StepFramesCountingAllocations(state, horde.h);
    state.counters["skeletons"] = horde.skeletons;
    state.counters["captured"] = game::VariblesGlobal::PlayerHide != 0 ? 1 : 0;
}
BENCHMARK(BM_HalloweenHordeChaseFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HalloweenSkeletonTick(benchmark::State& state) {
    Horde horde(state);
    if (!horde.one) return;
    TickCountingAllocations(state, horde.h, *horde.one);
}
BENCHMARK(BM_HalloweenSkeletonTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
