// The dog in a yard of its own, let loose with the dark door open: every
// frame it sees the player, follows a target that moves a little each frame
// (so its path is planned again every frame), runs, and tests for meat, which
// lies out of reach. Whenever it comes within 3 m the player jumps to the
// yard's other end, so the chase never ends in a bite.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/DogGrandpa.h"
#include "game/world/Door.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace bench {
namespace {

const engine::Vec3 kEnds[2] = {{-12.f, 0.9f, -12.f}, {12.f, 0.9f, 12.f}};

// A 40 m yard with a few sheds between the ends, the dog's four points, the
// dark door (opened once the yard is up), the meat at its home in a corner.
const char* kYard = R"({"objects":[
  {"name":"Floor","components":[{"type":"NavMeshStatic","walkable":true}],"children":[
    {"name":"Land","position":[0,-0.1,0],"colliders":[{"shape":"box","size":[40,0.2,40]}]},
    {"name":"Shed1","position":[-4,1,3],"colliders":[{"shape":"box","size":[3,2,3]}]},
    {"name":"Shed2","position":[5,1,-4],"colliders":[{"shape":"box","size":[3,2,3]}]},
    {"name":"Shed3","position":[0,1,-10],"colliders":[{"shape":"box","size":[6,2,1]}]}]},
  {"name":"FPSController","tag":"Player","layer":"Player","position":[-12,0.9,-12],
   "components":[{"type":"CharacterController","height":1.8,"radius":0.35}],
   "children":[{"name":"Head","tag":"PlayerHead","layer":"Player","position":[0,0.85,0],
                "colliders":[{"shape":"sphere","radius":0.3}]}]},
  {"name":"SpawnPoint","position":[-15,0.9,15]},
  {"name":"DogPos0","position":[0,0,0]}, {"name":"DogPos1","position":[10,0,0]},
  {"name":"DogPos2","position":[-10,0,10]}, {"name":"DogPos3","position":[10,0,10]},
  {"name":"doorKeyDark","position":[18,0,18],"components":[{"type":"Door","Lock":true}]},
  {"name":"gm_meat","position":[-18,0.1,-18]},
  {"name":"Chapter","components":[{"type":"ChapterSettings","dogGuardsDarkDoor":true,"dogRestartScene":"game2"}]},
  {"template":"Objects/DogGrandPa","name":"DogGrandPa","position":[0,0,0]}]})";

struct Yard {
    engine::Harness h;
    engine::GameObject* player = nullptr;
    engine::GameObject* dog = nullptr;
    int end = 0;
    int jumps = 0;  // the player's escapes: the dog did catch up

    explicit Yard(benchmark::State& state) {
        game::ResetProcessState();
        game::Install(h.world());
        game::VariblesGlobal::GameMode = 1;
        game::VariblesGlobal::game2_PosGrandPA = 1;
        game::VariblesGlobal::game2_meatCoor = {-18.f, 0.1f, -18.f};
        if (auto loaded = h.LoadSceneJson(kYard, "yard"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        h.Step(1);
        h.Find("doorKeyDark")->GetComponent<game::Door>()->Lock = false;
        player = h.Find("FPSController");
        dog = h.Find("DogGrandPa");
        h.OnInput([this](uint64_t frame) { MovePlayer(frame); });
        h.Step(60);  // settle: first frames build caches
    }

    void MovePlayer(uint64_t frame) {
        const engine::Vec3 at = player->transform().position();
        if (glm::distance(dog->transform().position(), at) < 3.f) {
            end = 1 - end;
            ++jumps;
        }
        const float wobble = 0.3f * std::sin(static_cast<float>(frame) * 0.2f);
        player->transform().SetPosition(kEnds[end] + engine::Vec3(wobble, 0.f, 0.f));
    }
};

void BM_DogFrame(benchmark::State& state) {
    Yard yard(state);
    if (!yard.dog) return;
    StepFramesCountingAllocations(state, yard.h);
    state.counters["bitten"] = game::VariblesGlobal::PlayerHide;
    state.counters["escapes"] = yard.jumps;
}
BENCHMARK(BM_DogFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Its own tick alone: sight ray, memory, the chase, the stuck and meat tests.
void BM_DogTick(benchmark::State& state) {
    Yard yard(state);
    if (!yard.dog) return;
    auto* dog = yard.dog->GetComponent<game::DogGrandpa>();
    TickCountingAllocations(state, yard.h, *dog);
    state.counters["seeing"] = game::VariblesGlobal::DogSee;
    state.counters["walking"] = dog->State == game::DogGrandpa::kWalk ? 1 : 0;
}
BENCHMARK(BM_DogTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
