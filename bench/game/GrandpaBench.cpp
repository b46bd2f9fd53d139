// Chapter 1 ("game") headless in classic mode with both grandparents at work:
// the grandmother chases the player round the kitchen as in GrandmaBench, and
// the grandfather is sent back and forth between the office and the hall by a
// firecracker every two seconds, so he plans a reachability path, walks, sees
// and steps. Whenever either comes within 3 m the player jumps to the
// kitchen's other end, so no chase ends in a capture.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanPa.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace bench {
namespace {

const engine::Vec3 kEnds[2] = {{-7.2f, 0.95f, 6.0f}, {-2.8f, 0.95f, 8.6f}};
const engine::Vec3 kNoises[2] = {{6.5f, 0.f, 1.2f}, {0.f, 0.f, 6.5f}};  // the office, the hall
constexpr uint64_t kNoiseEvery = 120;

struct BothAdults {
    engine::Harness h;
    engine::GameObject* player = nullptr;
    engine::GameObject* ma = nullptr;
    engine::GameObject* pa = nullptr;
    int end = 0;

    explicit BothAdults(benchmark::State& state) {
        if (!StartChapterOne(h, state, 1)) return;
        h.Step(1);
        player = h.Find("FPSController");
        ma = h.Find("GrandMA");
        pa = h.Find("GrandPA");
        if (!player || !ma || !pa) {
            state.SkipWithError("scene \"game\" needs \"FPSController\", \"GrandMA\" and \"GrandPA\"");
            pa = nullptr;
            return;
        }
        h.OnInput([this](uint64_t frame) { Play(frame); });
        h.Step(60);  // settle: first frames build caches
    }

    void Play(uint64_t frame) {
        const engine::Vec3 at = player->transform().position();
        if (glm::distance(ma->transform().position(), at) < 3.f || glm::distance(pa->transform().position(), at) < 3.f)
            end = 1 - end;
        const float wobble = 0.3f * std::sin(static_cast<float>(frame) * 0.2f);
        player->transform().SetPosition(kEnds[end] + engine::Vec3(wobble, 0.f, 0.f));
        if (frame % kNoiseEvery == 0) {
            game::HumanPa::_PositionGo2 = kNoises[(frame / kNoiseEvery) % 2];
            game::HumanPa::State2 = game::GrandfatherBase::kGoToPoint;
        }
    }
};

void BM_BothAdultsFrame(benchmark::State& state) {
    BothAdults adults(state);
    if (!adults.pa) return;
    StepFramesCountingAllocations(state, adults.h);
    state.counters["caught"] = game::VariblesGlobal::_PlayerDeath ? 1 : 0;
}
BENCHMARK(BM_BothAdultsFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// His own tick alone, in the same house: commands, sight ray, path, footsteps.
void BM_GrandpaTick(benchmark::State& state) {
    BothAdults adults(state);
    if (!adults.pa) return;
    auto* grandpa = adults.pa->GetComponent<game::HumanPa>();
    TickCountingAllocations(state, adults.h, *grandpa);
    state.counters["walking"] = grandpa->State == game::GrandfatherBase::kWalk ? 1 : 0;
}
BENCHMARK(BM_GrandpaTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
