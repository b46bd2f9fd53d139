// The walkable mesh of a 40 × 40 m two-storey house generated here: 5 × 5 rooms
// of 8 m on each floor, walls with a door in every wall between rooms, two
// pieces of furniture per room and a ramp from the ground floor up through a
// stair well. Measured: the mesh build, 1,000 path queries between random
// points, and one navigation phase of ten walking agents (time and heap
// allocations per frame, which must be zero).
#include "AllocationCounter.h"
#include "ContentRoot.h"

#include "engine/core/Primitives.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/Navigation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {
namespace {

using engine::Vec3;

constexpr float kSize = 40.f, kRoom = 8.f, kStorey = 3.f, kWallHeight = 2.6f, kWall = 0.2f, kDoor = 1.4f;
constexpr int kRooms = 5;
constexpr float kFrame = 1.f / 60.f;

class HouseBuilder {
public:
    explicit HouseBuilder(engine::World& world) : world_(world) {
        house_ = world.CreateObject("House");
        house_->AddComponent<engine::NavMeshStatic>();
    }

    void Box(const Vec3& centre, const Vec3& size, bool walkable, float pitch = 0.f) {
        engine::GameObject* go = world_.CreateObject("Piece" + std::to_string(count_++), house_);
        go->transform().SetLocalPosition(centre);
        go->transform().SetLocalEulerAngles({pitch, 0.f, 0.f});
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (!walkable) go->AddComponent<engine::NavMeshStatic>()->walkable = false;
    }
    // A slab over x0..x1, z0..z1 whose top is at height y.
    void Slab(float x0, float x1, float z0, float z1, float y) {
        Box({(x0 + x1) / 2, y - kWall / 2, (z0 + z1) / 2}, {x1 - x0, kWall, z1 - z0}, true);
    }
    // A wall from a to b along X or Z standing on floor y, with a door in the middle if asked.
    void Wall(float ax, float az, float bx, float bz, float y, bool door) {
        const bool alongX = az == bz;
        const float from = alongX ? ax : az, to = alongX ? bx : bz, mid = (from + to) / 2;
        auto piece = [&](float p0, float p1) {
            const float c = (p0 + p1) / 2, len = p1 - p0;
            const Vec3 centre = alongX ? Vec3(c, y + kWallHeight / 2, az) : Vec3(ax, y + kWallHeight / 2, c);
            const Vec3 size = alongX ? Vec3(len, kWallHeight, kWall) : Vec3(kWall, kWallHeight, len);
            Box(centre, size, false);
        };
        if (door) {
            piece(from, mid - kDoor / 2);
            piece(mid + kDoor / 2, to);
        } else {
            piece(from, to);
        }
    }

    void Floor(float y) {
        for (int i = 0; i <= kRooms; ++i) {
            const float p = static_cast<float>(i) * kRoom;
            const bool outer = i == 0 || i == kRooms;
            for (int j = 0; j < kRooms; ++j) {
                const float q0 = static_cast<float>(j) * kRoom, q1 = q0 + kRoom;
                Wall(q0, p, q1, p, y, !outer);
                Wall(p, q0, p, q1, y, !outer);
            }
        }
        for (int r = 0; r < kRooms * kRooms; ++r) {
            const float x = static_cast<float>(r % kRooms) * kRoom, z = static_cast<float>(r / kRooms) * kRoom;
            if (r == 0) continue;  // the stair well room keeps clear
            Box({x + 2.f, y + 0.4f, z + 5.5f}, {1.6f, 0.8f, 0.9f}, false);   // a table
            Box({x + 6.5f, y + 1.f, z + 1.f}, {1.2f, 2.f, 0.6f}, false);     // a wardrobe
        }
    }

    void House() {
        Slab(0, kSize, 0, kSize, 0.f);
        // The upper slab leaves a well over x 3..5, z 1..7 for the ramp.
        Slab(0, kSize, 7, kSize, kStorey);
        Slab(0, kSize, 0, 1, kStorey);
        Slab(0, 3, 1, 7, kStorey);
        Slab(5, kSize, 1, 7, kStorey);
        Floor(0.f);
        Floor(kStorey);
        // The ramp climbs along +Z from z 1 to 7.
        const float run = 6.f, len = std::sqrt(run * run + kStorey * kStorey);
        const float pitch = -glm::degrees(std::atan2(kStorey, run));
        Box({4.f, kStorey / 2 - 0.09f, 4.04f}, {2.f, kWall, len}, true, pitch);
    }

private:
    engine::World& world_;
    engine::GameObject* house_ = nullptr;
    int count_ = 0;
};

struct HouseWorld {
    ContentRoot content;
    std::unique_ptr<engine::World> world;
    engine::Navigation* nav = nullptr;

    HouseWorld() {
        engine::WorldOptions options;
        options.contentRoot = content.path();
        options.seed = 1;
        world = std::make_unique<engine::World>(options);
        HouseBuilder(*world).House();
        nav = world->system<engine::Navigation>();
        nav->Build();
    }
    // Random points on the mesh, on both floors.
    std::vector<Vec3> Points(size_t n) {
        std::vector<Vec3> out;
        while (out.size() < n) {
            const Vec3 p{world->random().Range(0.5f, kSize - 0.5f), world->random().Range(0, 2) * kStorey,
                         world->random().Range(0.5f, kSize - 0.5f)};
            if (auto on = nav->SamplePosition(p, 1.f)) out.push_back(*on);
        }
        return out;
    }
};

void BM_NavBuildHouse(benchmark::State& state) {
    HouseWorld house;
    house.nav->buildThreads = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(house.nav->Build());
    const engine::NavBuildInfo& info = house.nav->lastBuild();
    state.counters["triangles"] = static_cast<double>(info.triangles);
    state.counters["tiles"] = info.tiles;
    state.counters["polygons"] = info.polygons;
}
BENCHMARK(BM_NavBuildHouse)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavThousandPaths(benchmark::State& state) {
    HouseWorld house;
    const std::vector<Vec3> points = house.Points(2000);
    engine::NavMeshPath path;
    int complete = 0;
    for (auto _ : state) {
        complete = 0;
        for (size_t i = 0; i < 1000; ++i) {
            house.nav->CalculatePath(points[2 * i], points[2 * i + 1], path);
            complete += path.status == engine::NavMeshPathStatus::PathComplete;
        }
        benchmark::DoNotOptimize(complete);
    }
    state.counters["complete"] = complete;
}
BENCHMARK(BM_NavThousandPaths)->Unit(benchmark::kMillisecond);

void BM_NavTenAgentsFrame(benchmark::State& state) {
    HouseWorld house;
    const std::vector<Vec3> points = house.Points(1000);
    std::vector<engine::NavMeshAgent*> agents;
    size_t next = 0;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* go = house.world->CreateObject("Agent" + std::to_string(i));
        go->transform().SetPosition(points[next++]);
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
        agents.back()->SetDestination(points[next++ % points.size()]);
    }
    const AllocationProbe probe;
    int64_t frames = 0, replans = 0;
    for (auto _ : state) {
        house.nav->MoveAgents(*house.world, kFrame);
        // An agent that got there (or as near as it can) sets off again.
        for (engine::NavMeshAgent* a : agents)
            if (a->velocity() == Vec3(0.f)) {
                a->SetDestination(points[next++ % points.size()]);
                ++replans;
            }
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(probe.Count()) / static_cast<double>(frames);
    state.counters["new paths/frame"] = static_cast<double>(replans) / static_cast<double>(frames);
}
BENCHMARK(BM_NavTenAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
