// Physics costs that grow with a house: sight rays against 2,000 boxes (in the
// house, and in the open level other engines are measured on), one fixed step
// of a busy scene (a walking character, triggers, bodies), and the player's own
// per-frame work (the ground probe and the move).
#include "AllocationCounter.h"
#include "BenchBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <random>

namespace bench {
namespace {

using engine::Vec3;

engine::GameObject* Box(engine::World& w, const Vec3& at, const Vec3& size, bool trigger = false) {
    auto* go = w.CreateObject("Box");
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return go;
}

// Two storeys of 8 × 8 rooms of 5 m: floors, walls with door gaps, furniture; 2,000 boxes in all.
void BuildHouse(engine::World& w, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    int boxes = 0;
    for (int storey = 0; storey < 2; ++storey) {
        const float y = storey * 3.f;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                const float x = i * 5.f, z = j * 5.f;
                Box(w, {x + 2.5f, y - 0.1f, z + 2.5f}, {5, 0.2f, 5});
                // North and east walls, each in two pieces around a 1 m door.
                Box(w, {x + 1.f, y + 1.5f, z + 5.f}, {2, 3, 0.2f});
                Box(w, {x + 4.f, y + 1.5f, z + 5.f}, {2, 3, 0.2f});
                Box(w, {x + 5.f, y + 1.5f, z + 1.f}, {0.2f, 3, 2});
                Box(w, {x + 5.f, y + 1.5f, z + 4.f}, {0.2f, 3, 2});
                boxes += 5;
                for (int k = 0; k < 10; ++k, ++boxes)
                    Box(w, {x + 0.5f + u(rng) * 4.f, y + 0.4f, z + 0.5f + u(rng) * 4.f},
                        {0.3f + u(rng), 0.8f, 0.3f + u(rng)});
            }
    }
    while (boxes < 2000) {
        Box(w, {u(rng) * 40.f, 5.5f, u(rng) * 40.f}, {0.5f, 0.5f, 0.5f});
        ++boxes;
    }
    w.system<engine::Physics>()->OnSceneLoaded(w, nlohmann::json::object());
}

struct Ray {
    Vec3 o, d;
};

// Casts every ray once per iteration and reports the time per ray; the house must
// really stand at its sizes, or the figure measures something smaller.
void CastAll(benchmark::State& state, engine::Physics& physics, const std::vector<Ray>& rays, float reach) {
    size_t hits = 0;
    AllocationProbe probe;
    for (auto _ : state) {
        for (const Ray& r : rays) hits += physics.Raycast(r.o, r.d, reach, engine::kAllLayers).has_value();
        benchmark::DoNotOptimize(hits);
    }
    const double cast = static_cast<double>(rays.size()) * static_cast<double>(state.iterations());
    state.counters["rays_per_s"] = benchmark::Counter(cast, benchmark::Counter::kIsRate);
    state.counters["s_per_ray"] = benchmark::Counter(cast, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = static_cast<double>(hits) / cast;
    state.counters["allocs_per_10k"] = static_cast<double>(probe.Count()) / static_cast<double>(state.iterations());
}

// Straight up from a room's middle at eye height the ray meets the underside of
// the storey above (its floor is 0.2 m thick at 2.9 m): 1.1 m away at real sizes.
bool HouseAtRealSize(engine::Physics& physics) {
    auto hit = physics.Raycast({2.5f, 1.7f, 2.5f}, {0.f, 1.f, 0.f}, 10.f, engine::kAllLayers);
    return hit && std::abs(hit->distance - 1.1f) < 1e-3f;
}

void BM_SightRays(benchmark::State& state) {
    engine::World world;
    std::mt19937 rng(7);
    BuildHouse(world, rng);
    auto& physics = engine::Physics::Of(world);
    if (!HouseAtRealSize(physics)) return state.SkipWithError("the house is not at its real sizes");
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::vector<Ray> rays(10000);
    for (Ray& r : rays) {
        const float yaw = u(rng) * 6.2831853f, pitch = (u(rng) - 0.5f) * 0.6f;
        r.o = {u(rng) * 40.f, 1.7f + (u(rng) < 0.5f ? 0.f : 3.f), u(rng) * 40.f};
        r.d = {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    }
    CastAll(state, physics, rays, static_cast<float>(state.range(0)));
}
BENCHMARK(BM_SightRays)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

// The figure other engines are compared on: 10,000 rays of 25 m a frame against
// 2,000 boxes of 1 × 2 × 1 m standing on a 100 × 100 m level, from eye height.
void BM_OpenLevelRays(benchmark::State& state) {
    engine::World world;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    Box(world, {50.f, -0.5f, 50.f}, {100.f, 1.f, 100.f});
    for (int i = 0; i < 2000; ++i) Box(world, {u(rng) * 100.f, 1.f, u(rng) * 100.f}, {1.f, 2.f, 1.f});
    world.system<engine::Physics>()->OnSceneLoaded(world, nlohmann::json::object());
    auto& physics = engine::Physics::Of(world);
    std::vector<Ray> rays(10000);
    for (Ray& r : rays) {
        const float yaw = u(rng) * 6.2831853f, pitch = (u(rng) - 0.5f) * 0.3f;
        r.o = {u(rng) * 100.f, 1.7f, u(rng) * 100.f};
        r.d = {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    }
    CastAll(state, physics, rays, 25.f);
}
BENCHMARK(BM_OpenLevelRays)->Unit(benchmark::kMillisecond);

// One 0.02 s frame (one fixed step): a character walking through 50 trigger zones
// while 20 crates tumble on a floor and 10 agents walk between far corners.
void BM_BusyFixedStep(benchmark::State& state) {
    engine::World world;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    Box(world, {0, -0.5f, 0}, {60, 1, 60})->AddComponent<engine::NavMeshStatic>();
    std::vector<BenchZone*> zones;
    for (int i = 0; i < 50; ++i) {
        // Half of them along the walker's line, so callbacks really run.
        const float z = i % 2 ? 0.f : u(rng) * 40.f - 20.f;
        zones.push_back(Box(world, {u(rng) * 40.f - 20.f, 1.f, z}, {2, 2, 2}, true)->AddComponent<BenchZone>());
    }
    for (int i = 0; i < 20; ++i) {
        auto* crate = Box(world, {u(rng) * 10.f - 5.f, 0.5f + (i % 4) * 1.1f, u(rng) * 10.f - 5.f}, {1, 1, 1});
        crate->AddComponent<engine::Rigidbody>();
    }
    auto* player = world.CreateObject("FPSController");
    player->transform().SetPosition({-20, 1.f, 0});
    auto* cc = player->AddComponent<engine::CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.8f);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        auto* go = world.CreateObject("Agent");
        go->transform().SetPosition({-25.f + i * 5.f, 0.f, -25.f});
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
    world.system<engine::Physics>()->OnSceneLoaded(world, nlohmann::json::object());
    world.system<engine::Navigation>()->Build();
    for (int i = 0; i < 200; ++i) world.Frame(0.02f);  // let the crates settle into their pile
    int frame = 0;
    float dir = 1.f;
    AllocationProbe probe;
    for (auto _ : state) {
        if (player->transform().position().x > 20.f) dir = -1.f;
        if (player->transform().position().x < -20.f) dir = 1.f;
        cc->Move({dir * 0.08f, -0.2f, 0.f});
        // Agents are sent somewhere new now and then, as adversaries are.
        if (++frame % 100 == 0)
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination({u(rng) * 50.f - 25.f, 0.f, u(rng) * 50.f - 25.f});
        world.Frame(0.02f);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(probe.Count()) / static_cast<double>(state.iterations());
    int callbacks = 0;
    for (const BenchZone* z : zones) callbacks += z->enters + z->stays;
    state.counters["zone_callbacks_per_frame"] = static_cast<double>(callbacks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyFixedStep)->Unit(benchmark::kMicrosecond);

// The player's physics in one frame, inside the two-storey house: a sphere cast
// down from the body's middle (it starts inside the body's own capsule, which
// must not count) and the capsule's move. Both run every frame, so neither may
// allocate.
void BM_PlayerGroundProbeAndMove(benchmark::State& state) {
    engine::World world;
    std::mt19937 rng(5);
    BuildHouse(world, rng);
    auto* player = world.CreateObject("FPSController");
    player->transform().SetPosition({2.5f, 0.91f, 2.5f});
    auto* cc = player->AddComponent<engine::CharacterController>();
    cc->SetRadius(0.35f);
    cc->SetHeight(1.8f);
    world.system<engine::Physics>()->OnSceneLoaded(world, nlohmann::json::object());
    world.Frame(0.02f);
    auto& physics = engine::Physics::Of(world);
    float dir = 1.f;
    int grounded = 0;
    cc->Move({0.f, -0.2f, 0.f});
    AllocationProbe probe;
    for (auto _ : state) {
        const Vec3 at = player->transform().position();
        if (at.x > 4.f) dir = -1.f;
        if (at.x < 1.f) dir = 1.f;
        auto hit = physics.SphereCast(at, cc->radius(), {0.f, -1.f, 0.f}, 0.5f * cc->height(), engine::kAllLayers,
                                      engine::QueryTriggers::Ignore);
        grounded += hit ? 1 : 0;
        cc->Move({dir * 0.06f, -0.17f, 0.f});
    }
    state.counters["allocs_per_frame"] = static_cast<double>(probe.Count()) / static_cast<double>(state.iterations());
    if (grounded != static_cast<int>(state.iterations())) state.SkipWithError("the probe lost the floor");
}
BENCHMARK(BM_PlayerGroundProbeAndMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
