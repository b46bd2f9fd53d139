// The contest arena ("gameSquid") headless in classic mode: its load, and a
// frame of red light with the four boys and the two guards in the scene. The
// doll is turned to the field and keeps looking (its light and countdown made
// endless); the player stands still in the field, so nobody dies and the
// start line keeps the contest in red light, frame after frame.
#include "FrameLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/chapters/gameSquid/Contest.h"
#include "game/chapters/gameSquid/RedLight.h"

#include <benchmark/benchmark.h>

namespace bench {
namespace {

constexpr float kEndless = 1e9f;

void BM_ContestLoad(benchmark::State& state) { TimeChapterLoads(state, "gameSquid"); }
BENCHMARK(BM_ContestLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ContestRedLightFrame(benchmark::State& state) {
    engine::Harness h;
    if (!StartChapter(h, state, "gameSquid", 1)) return;
    h.Step(6 * 60);  // the boys have walked up to the bridge
    auto* doll = h.Find("Doll") ? h.Find("Doll")->GetComponent<game::GS_Doll>() : nullptr;
    auto* line = h.Find("StartLineVolume") ? h.Find("StartLineVolume")->GetComponent<game::GS_RedGreen>() : nullptr;
    engine::GameObject* player = h.Find("FPSController");
    if (!doll || !line || !player) return state.SkipWithError("\"gameSquid\" needs \"Doll\", \"StartLineVolume\" and \"FPSController\"");
    player->transform().SetPosition({-3.f, 0.92f, 10.f});
    h.Step(30);
    doll->transform().SetRotation(engine::IdentityQuat());
    doll->_Pause = false;
    doll->_State = 1;
    doll->_SvetoforTimer = doll->_TimerGame = kEndless;
    game::GS_Doll::_DollSee = true;
    line->_State = 1;
    h.Step(60);  // settle: first frames build caches
    StepFramesCountingAllocations(state, h);
    if (game::VariblesGlobal::Death != 0) state.SkipWithError("the player died during red light");
}
BENCHMARK(BM_ContestRedLightFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
