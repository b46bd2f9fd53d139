// Loading a 2,000-object scene: 250 rooms, each a root with a floor, a door with a
// handle, a lamp with a bulb and a switch wired to them by name and by path. The
// full load is measured (read, parse, check, unload the old scene, build, wake),
// then its parts, down to the bare JSON parse the loader cannot go below.
#include "AllocationCounter.h"
#include "BenchBehaviours.h"
#include "ContentRoot.h"

#include "engine/core/World.h"
#include "engine/data/Prefab.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace bench {
namespace {

using nlohmann::json;

constexpr int kRooms = 250;
constexpr int kObjectsPerRoom = 8;
constexpr size_t kObjects = kRooms * kObjectsPerRoom;
const std::string kSceneName = "bench_house";

json Vec(float x, float y, float z) { return json::array({x, y, z}); }
json Mesh(const char* shape, float shade) { return {{"shape", shape}, {"color", {shade, shade, shade, 1.f}}}; }

json Room(int r) {
    const std::string n = "Room" + std::to_string(r);
    const std::string next = "Room" + std::to_string((r + 1) % kRooms);
    const float x = static_cast<float>(r % 16) * 12.f, z = static_cast<float>(r / 16) * 12.f;

    json floor = {{"name", n + "Floor"},
                  {"position", Vec(0, 0, 0)},
                  {"scale", Vec(10, 1, 10)},
                  {"mesh", Mesh("plane", 0.5f)},
                  {"colliders", json::array({{{"shape", "mesh"}, {"convex", false}}})}};
    json handle = {{"name", n + "Handle"},
                   {"position", Vec(0.4f, 1.f, 0.05f)},
                   {"scale", Vec(0.1f, 0.1f, 0.1f)},
                   {"mesh", Mesh("sphere", 0.9f)},
                   {"colliders", json::array({{{"shape", "sphere"}, {"radius", 0.5f}, {"trigger", true}}})}};
    json door = {{"name", n + "Door"},
                 {"tag", "Door"},
                 {"position", Vec(0, 1, 5)},
                 {"rotation", Vec(0, static_cast<float>(r % 4) * 90.f, 0)},
                 {"mesh", Mesh("box", 0.4f)},
                 {"colliders", json::array({{{"shape", "box"}, {"size", Vec(1, 2, 0.1f)}}})},
                 {"components", json::array({{{"type", "BenchSpinner"}, {"speed", 90}, {"axis", Vec(0, 1, 0)}}})},
                 {"children", json::array({handle})}};
    json bulb = {{"name", n + "Bulb"},
                 {"position", Vec(0, -0.3f, 0)},
                 {"mesh", Mesh("sphere", 1.f)},
                 {"components", json::array({{{"type", "BenchSpinner"}, {"speed", 10}, {"axis", Vec(0, 0, 1)}}})}};
    json lamp = {{"name", n + "Lamp"},
                 {"tag", "Lamp"},
                 {"active", r % 5 != 0},
                 {"position", Vec(0, 2.8f, 0)},
                 {"mesh", Mesh("cylinder", 0.7f)},
                 {"colliders", json::array({{{"shape", "capsule"}, {"radius", 0.2f}, {"height", 0.6f}}})},
                 {"children", json::array({bulb})}};
    json label = {{"name", n + "Label"},
                  {"layer", "UI"},
                  {"position", Vec(0, 0.2f, 0)},
                  {"components", json::array({{{"type", "BenchIdle"}}})}};
    json wiring = {{"type", "BenchSwitch"},
                   {"label", "Switch of " + n},
                   {"code", r * 7},
                   {"startsOn", r % 2 == 0},
                   {"target", n + "Door"},
                   {"spinner", n + "/" + n + "Lamp/" + n + "Bulb"},
                   {"wires", json::array({n + "Lamp", next + "Door", nullptr})}};
    json sw = {{"name", n + "Switch"},
               {"tag", "Switch"},
               {"position", Vec(1.5f, 1.2f, 4.9f)},
               {"mesh", Mesh("box", 0.2f)},
               {"colliders", json::array({{{"shape", "box"}, {"size", Vec(0.2f, 0.3f, 0.05f)}, {"trigger", true}}})},
               {"components", json::array({wiring})},
               {"children", json::array({label})}};
    return {{"name", n},
            {"tag", "Room"},
            {"position", Vec(x, 0, z)},
            {"children", json::array({floor, door, lamp, sw})}};
}

// Written the way tools write scenes (two-space indent, one value a line) or packed.
std::string SceneText(bool pretty) {
    json objects = json::array();
    for (int r = 0; r < kRooms; ++r) objects.push_back(Room(r));
    json scene = {{"settings", {{"ambient", {0.2, 0.2, 0.25, 1}}, {"fog", false}}}, {"objects", objects}};
    return pretty ? scene.dump(2) : scene.dump();
}

// A content folder holding the generated scene, and a world reading from it.
struct SceneFixture {
    ContentRoot content;
    std::string text;
    std::unique_ptr<engine::World> world;

    explicit SceneFixture(const benchmark::State& state) : text(SceneText(state.range(0) != 0)) {
        content.Write("scenes/" + kSceneName + ".json", text);
        engine::WorldOptions options;
        options.contentRoot = content.path();
        options.seed = 1;
        world = std::make_unique<engine::World>(options);
    }
};

void Fail(benchmark::State& state, const std::string& why) { state.SkipWithError(why.c_str()); }

void ReportScene(benchmark::State& state, const SceneFixture& f, uint64_t allocations) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
    state.counters["per_object"] =
        benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_object"] =
        benchmark::Counter(static_cast<double>(allocations) / kObjects, benchmark::Counter::kAvgIterations);
    state.counters["file_size"] = benchmark::Counter(static_cast<double>(f.text.size()), benchmark::Counter::kDefaults,
                                                   benchmark::Counter::OneK::kIs1024);
}

// Each scene benchmark runs on the indented file and on the packed one.
void SceneForms(benchmark::internal::Benchmark* b) {
    b->ArgName("indented")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
}

// The whole load, in the steady state of one 2,000-object scene replacing another.
void BM_Scene_LoadSceneNow(benchmark::State& state) {
    SceneFixture f(state);
    engine::World& world = *f.world;
    if (auto loaded = world.LoadSceneNow(kSceneName); !loaded) return Fail(state, loaded.error());
    if (world.objects().size() != kObjects) return Fail(state, "the scene built the wrong number of objects");

    AllocationProbe probe;
    for (auto _ : state) {
        auto loaded = world.LoadSceneNow(kSceneName);
        benchmark::DoNotOptimize(loaded);
    }
    const uint64_t allocations = probe.Count();
    if (world.objects().size() != kObjects) return Fail(state, "the old scene was not replaced");
    ReportScene(state, f, allocations);
}
BENCHMARK(BM_Scene_LoadSceneNow)->Apply(SceneForms);

// Reading, parsing and checking the file, without touching the world's objects.
void BM_Scene_ParseSceneFile(benchmark::State& state) {
    SceneFixture f(state);
    const auto file = f.world->scenes().Path(kSceneName);
    AllocationProbe probe;
    for (auto _ : state) {
        auto parsed = engine::Prefab::ParseSceneFile(file, kSceneName, f.world->resources());
        if (!parsed) return Fail(state, parsed.error());
        benchmark::DoNotOptimize((*parsed)->nodeCount);
    }
    ReportScene(state, f, probe.Count());
}
BENCHMARK(BM_Scene_ParseSceneFile)->Apply(SceneForms);

// The same from text already in memory: the difference to the above is the file read.
void BM_Scene_ParseSceneText(benchmark::State& state) {
    SceneFixture f(state);
    AllocationProbe probe;
    for (auto _ : state) {
        auto parsed = engine::Prefab::ParseSceneText(f.text, "bench_house.json", kSceneName, f.world->resources());
        if (!parsed) return Fail(state, parsed.error());
        benchmark::DoNotOptimize((*parsed)->nodeCount);
    }
    ReportScene(state, f, probe.Count());
}
BENCHMARK(BM_Scene_ParseSceneText)->Apply(SceneForms);

// The JSON library alone on the same text: the floor under any loader built on it.

}  // namespace
}  // namespace bench
