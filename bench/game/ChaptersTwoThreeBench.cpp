// Chapters 2 ("game2") and 3 ("game3") headless in classic mode, past their
// intros, with their own adversary after the player: the dog let loose in the
// river yard, the son-chapter grandfather sent after the player every two
// seconds. The player stands at one of the adversary's own points (they lie on
// the walkable ground) and, whenever any adult or the dog comes within 3 m,
// jumps to the point farthest from them all, so no chase ends in a capture.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/DogGrandpa.h"
#include "game/enemies/GrandPaSon.h"
#include "game/world/Door.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {
namespace {

using VG = game::VariblesGlobal;

constexpr uint64_t kIntroFrames = 24 * 60;  // both intros are over by then

struct Chase : Evader {
    engine::Harness h;
    engine::GameObject* chaser = nullptr;

    Chase(benchmark::State& state, const char* scene, const char* chaserName, std::vector<const char*> pointNames) {
        if (!StartChapter(h, state, scene, 1)) return;
        h.Step(kIntroFrames);
        player = h.Find("FPSController");
        chaser = h.Find(chaserName);
        for (const char* name : pointNames)
            if (auto* p = h.Find(name)) points.push_back(p->transform().position());
        for (const char* name : {"GrandMA", "GrandPA"})
            if (auto* adult = h.Find(name)) adults.push_back(adult);
        if (!player || !chaser || points.size() < 2) {
            state.SkipWithError((std::string("scene \"") + scene + "\" needs \"FPSController\", \"" + chaserName +
                                 "\" and its points")
                                    .c_str());
            chaser = nullptr;
            return;
        }
        adults.push_back(chaser);
        Jump();
        h.OnInput([this](uint64_t frame) { MovePlayer(frame); });
        h.Step(60);  // settle: first frames build caches
    }
};

void BM_ChapterTwoLoad(benchmark::State& state) { TimeChapterLoads(state, "game2"); }
BENCHMARK(BM_ChapterTwoLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ChapterThreeLoad(benchmark::State& state) { TimeChapterLoads(state, "game3"); }
BENCHMARK(BM_ChapterThreeLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The dog loose with the dark door open, so it runs all four of its points.
void BM_ChapterTwoDogChaseFrame(benchmark::State& state) {
    Chase chase(state, "game2", "DogGrandPa", {"DogPos0", "DogPos1", "DogPos2", "DogPos3"});
    if (!chase.chaser) return;
    VG::game2_PosGrandPA = 1;
    if (auto* door = chase.h.Find("doorKeyDark"))
        if (auto* d = door->GetComponent<game::Door>()) d->Lock = false;
    StepFramesCountingAllocations(state, chase.h);
    state.counters["bitten"] = VG::PlayerHide != 0 ? 1 : 0;
    state.counters["seeing"] = VG::DogSee;
    state.counters["escapes"] = chase.jumps;
}
BENCHMARK(BM_ChapterTwoDogChaseFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChapterThreeSonChaseFrame(benchmark::State& state) {
    Chase chase(state, "game3", "GrandPaSon", {"PosGrandPaSon", "VendingVodaP1", "VendingVodaP2", "PosPoliceTeleport"});
    if (!chase.chaser) return;
    uint64_t frames = 0;
    chase.h.OnInput([&chase, &frames](uint64_t frame) {
        chase.MovePlayer(frame);
        if (++frames % 120 == 0) game::GrandPaSon::State2 = 1;  // after the player again
    });
    StepFramesCountingAllocations(state, chase.h);
    state.counters["caught"] = VG::_PlayerDeath ? 1 : 0;
    state.counters["seeing"] = VG::SonSee;
    state.counters["escapes"] = chase.jumps;
}
BENCHMARK(BM_ChapterThreeSonChaseFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The chasers' own ticks in their chapters: sight, commands, path, footsteps.
void BM_ChapterTwoDogTick(benchmark::State& state) {
    Chase chase(state, "game2", "DogGrandPa", {"DogPos0", "DogPos1", "DogPos2", "DogPos3"});
    if (!chase.chaser) return;
    VG::game2_PosGrandPA = 1;
    TickCountingAllocations(state, chase.h, *chase.chaser->GetComponent<game::DogGrandpa>());
}
BENCHMARK(BM_ChapterTwoDogTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChapterThreeSonTick(benchmark::State& state) {
    Chase chase(state, "game3", "GrandPaSon", {"PosGrandPaSon", "VendingVodaP1", "VendingVodaP2", "PosPoliceTeleport"});
    if (!chase.chaser) return;
    TickCountingAllocations(state, chase.h, *chase.chaser->GetComponent<game::GrandPaSon>());
}
BENCHMARK(BM_ChapterThreeSonTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
