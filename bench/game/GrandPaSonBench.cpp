// The son grandfathers' ticks on a small stage of their own (their chapters'
// scenes are built elsewhere): a walkable floor with two crates in the way,
// his post, the vending machines and a few roaming points. The player wobbles
// in front of him, so he sees, follows and plans again every frame; every two
// seconds a command sends him off (the round to the vending machines, or an
// alarm). Whenever he comes within 3 m the player jumps to the floor's other
// end, so no chase ends in a capture.
#include "AllocationCounter.h"
#include "FrameLoop.h"

#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon.h"
#include "game/enemies/GrandPaSon2.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace bench {
namespace {

const engine::Vec3 kEnds[2] = {{-9.f, 0.9f, 12.f}, {9.f, 0.9f, -12.f}};
constexpr uint64_t kCommandEvery = 120;

std::string Stage(const std::string& grandfather, const std::string& name) {
    return R"({"objects":[
        {"name":"Floor","components":[{"type":"NavMeshStatic","walkable":true}],"children":[
            {"name":"Wood","position":[0,-0.1,0],"colliders":[{"shape":"box","size":[40,0.2,40]}]},
            {"name":"Crate1","position":[3,0.75,5],"colliders":[{"shape":"box","size":[3,1.5,1]}]},
            {"name":"Crate2","position":[-4,0.75,-6],"colliders":[{"shape":"box","size":[1,1.5,3]}]}]},
        {"name":"FPSController","tag":"Player","layer":"Player","position":[-9,0.9,12],
         "components":[{"type":"CharacterController","height":1.8,"radius":0.35}],
         "children":[{"name":"Head","tag":"PlayerHead","layer":"Player","position":[0,0.85,0],
                      "colliders":[{"shape":"sphere","radius":0.3}]}]},
        {"name":"SpawnPoint","position":[0,0.9,-18]},
        {"name":"PosGrandPaSon","position":[0,0,0]},
        {"name":"VendingVodaP1","position":[12,0,12]},
        {"name":"VendingVodaP2","position":[-12,0,-12]},
        {"name":"Spawn1","tag":"SpawnSon","position":[10,0,-10]},
        {"name":"Spawn2","tag":"SpawnSon","position":[-10,0,10]},
        {"template":")" + grandfather + R"(","name":")" + name + R"(","position":[0,0,0]}]})";
}

struct Chase {
    engine::Harness h;
    engine::GameObject* player = nullptr;
    engine::GameObject* grandfather = nullptr;
    int end = 0;
    void (*command)(uint64_t round) = nullptr;

    Chase(benchmark::State& state, const std::string& tpl, const std::string& name, void (*sendOff)(uint64_t)) {
        game::ResetProcessState();
        game::Install(h.world());
        game::VariblesGlobal::GameMode = 1;
        if (auto loaded = h.LoadSceneJson(Stage(tpl, name)); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        h.Step(1);
        player = h.Find("FPSController");
        grandfather = h.Find(name);
        command = sendOff;
        h.OnInput([this](uint64_t frame) { Play(frame); });
        h.Step(60);  // settle: first frames build caches
    }

    void Play(uint64_t frame) {
        const engine::Vec3 at = player->transform().position();
        if (glm::distance(grandfather->transform().position(), at) < 3.f) end = 1 - end;
        const float wobble = 0.3f * std::sin(static_cast<float>(frame) * 0.2f);
        player->transform().SetPosition(kEnds[end] + engine::Vec3(wobble, 0.f, 0.f));
        if (frame % kCommandEvery == 0) command(frame / kCommandEvery);
    }
};

void BM_GrandPaSonTick(benchmark::State& state) {
    Chase chase(state, "Objects/GrandPaSon", "GrandPaSon", [](uint64_t round) {
        game::GrandPaSon::State2 = round % 2 == 0 ? game::GrandPaSon::kGoToVending : game::GrandPaSon::kComeToPlayer;
    });
    if (!chase.grandfather) return;
    auto* son = chase.grandfather->GetComponent<game::GrandPaSon>();
    TickCountingAllocations(state, chase.h, *son);
    state.counters["caught"] = game::VariblesGlobal::_PlayerDeath ? 1 : 0;
}
BENCHMARK(BM_GrandPaSonTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The New Year one: the alarm makes him run now and then, which starts a timed routine.
void BM_GrandPaSon2Tick(benchmark::State& state) {
    Chase chase(state, "Objects/GrandPaSon2", "GrandPaSon2", [](uint64_t) {
        game::GrandPaSon2::_State2 = game::GrandPaSon2::kComeToPlayer;
    });
    if (!chase.grandfather) return;
    auto* son = chase.grandfather->GetComponent<game::GrandPaSon2>();
    TickCountingAllocations(state, chase.h, *son);
    state.counters["caught"] = game::VariblesGlobal::_PlayerDeath ? 1 : 0;
}
BENCHMARK(BM_GrandPaSon2Tick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
