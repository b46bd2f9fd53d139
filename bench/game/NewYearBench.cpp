// The New Year chapter headless in classic mode, past its opening, with all
// its adversaries about: the grandmother in the house, the grandfather and the
// New Year grandfather in the yard (sent after the player every two seconds,
// as an alarm would), the dog round the grandfather's car, and Santa, who
// follows the player. The player stands at one of the New Year grandfather's
// points and jumps to the one farthest from every adult whenever one comes
// within 3 m, so no chase ends in a capture. And the loads of the chapter and
// of its two endings.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon2.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace bench {
namespace {

using VG = game::VariblesGlobal;

constexpr uint64_t kIntroFrames = 18 * 60;  // the opening is over by then

void BM_NewYearLoad(benchmark::State& state) { TimeChapterLoads(state, "newyear"); }
BENCHMARK(BM_NewYearLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// An ending up to its first frame; it has no player, only its panel's canvas.
void TimeEndingLoads(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        engine::Harness h;
        const auto start = std::chrono::steady_clock::now();
        if (!StartChapter(h, state, scene, 0)) return;
        h.Step(1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!h.Find("Canvas")) state.SkipWithError("the ending has no \"Canvas\"");
    }
}

void BM_NewYearFinalLoad(benchmark::State& state) { TimeEndingLoads(state, "newyearfinal"); }
BENCHMARK(BM_NewYearFinalLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_NewYearFinal2Load(benchmark::State& state) { TimeEndingLoads(state, "newyearfinal2"); }
BENCHMARK(BM_NewYearFinal2Load)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

struct Yard : Evader {
    engine::Harness h;

    explicit Yard(benchmark::State& state) {
        if (!StartChapter(h, state, "newyear", 1)) return;
        h.Step(kIntroFrames);
        player = h.Find("FPSController");
        for (const char* name : {"SonSpot1", "SonSpot2", "SonSpot3", "SonSpot4", "PosGrandPaSon"})
            if (auto* p = h.Find(name)) points.push_back(p->transform().position());
        for (const char* name : {"GrandMA", "GrandPA", "GrandPaSon2", "DogGrandPa"})
            if (auto* adult = h.Find(name)) adults.push_back(adult);
        if (!player || adults.size() < 4 || points.size() < 2 || !h.Find("Santa")) {
            state.SkipWithError("\"newyear\" needs its player, its four adversaries, Santa and the grandfather's points");
            player = nullptr;
            return;
        }
        Jump();
        uint64_t frames = 0;
        h.OnInput([this, frames](uint64_t frame) mutable {
            MovePlayer(frame);
            if (++frames % 120 == 0) game::GrandPaSon2::_State2 = game::GrandPaSon2::kComeToPlayer;
        });
        h.Step(60);  // settle: first frames build caches
    }
};

void BM_NewYearYardFrame(benchmark::State& state) {
    Yard yard(state);
    if (!yard.player) return;
    StepFramesCountingAllocations(state, yard.h);
    state.counters["caught"] = VG::_PlayerDeath ? 1 : 0;
    state.counters["seeing"] = VG::SonSee;
    state.counters["escapes"] = yard.jumps;
}
BENCHMARK(BM_NewYearYardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
