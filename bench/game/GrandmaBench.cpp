// Chapter 1 ("game") headless with the grandmother chasing the player round
// the kitchen: every frame she sees the player, follows a target that moves a
// little each frame (so her path is planned again every frame), and walks.
// Whenever she comes within 3 m the player jumps to the kitchen's other end, so
// the chase never ends in a capture.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMa.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace bench {
namespace {

const engine::Vec3 kEnds[2] = {{-7.2f, 0.95f, 6.0f}, {-2.8f, 0.95f, 8.6f}};

struct Chase {
    engine::Harness h;
    engine::GameObject* player = nullptr;
    engine::GameObject* ma = nullptr;
    int end = 0;

    explicit Chase(benchmark::State& state) {
        if (!StartChapterOne(h, state, 1)) return;
        h.Step(1);
        player = h.Find("FPSController");
        ma = h.Find("GrandMA");
        if (!player || !ma) {
            state.SkipWithError("scene \"game\" needs \"FPSController\" and \"GrandMA\"");
            return;
        }
        h.OnInput([this](uint64_t frame) { MovePlayer(frame); });
        h.Step(60);  // settle: first frames build caches
    }

    void MovePlayer(uint64_t frame) {
        const engine::Vec3 me = ma->transform().position();
        if (glm::distance(me, player->transform().position()) < 3.f) end = 1 - end;
        const float wobble = 0.3f * std::sin(static_cast<float>(frame) * 0.2f);
        player->transform().SetPosition(kEnds[end] + engine::Vec3(wobble, 0.f, 0.f));
    }
};

void BM_GrandmaChaseFrame(benchmark::State& state) {
    Chase chase(state);
    if (!chase.ma) return;
    StepFramesCountingAllocations(state, chase.h);
    state.counters["seen"] = game::VariblesGlobal::MaSee;
    state.counters["caught"] = game::VariblesGlobal::_PlayerDeath ? 1 : 0;
}
BENCHMARK(BM_GrandmaChaseFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Her own tick alone, in the same chase: sight ray, target, path and footsteps.
void BM_GrandmaChaseTick(benchmark::State& state) {
    Chase chase(state);
    if (!chase.ma) return;
    auto* grandma = chase.ma->GetComponent<game::HumanMa>();
    TickCountingAllocations(state, chase.h, *grandma);
}
BENCHMARK(BM_GrandmaChaseTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
