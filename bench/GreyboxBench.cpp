// The greybox part of loading chapter 1 ("game"): its house plan and walkable
// mesh without the hand-placed objects, and the plan's expansion into objects
// alone. The whole scene with the game's behaviours is measured in
// bench/game/ChapterOneBench.cpp (goal: 50 ms).
#include "AllocationCounter.h"
#include "ContentRoot.h"

#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "engine/greybox/HouseBuilder.h"
#include "engine/nav/Navigation.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace bench {
namespace {

const std::string kScene = "game";

engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.seed = 1;
    return options;
}

std::string SceneText(const engine::World& world) {
    std::ifstream in(world.scenes().Path(kScene));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReportNavigation(benchmark::State& state, engine::World& world) {
    if (auto* nav = world.system<engine::Navigation>()) {
        state.counters["nav_ms"] = nav->lastBuild().milliseconds;
        state.counters["nav_polygons"] = nav->lastBuild().polygons;
    }
    state.counters["objects"] = static_cast<double>(world.objects().size());
}


// Only what the house plan makes, walkable mesh included: the part of the
// load this folder owns, whatever else the scene carries.
void BM_Greybox_LoadHouseOnly(benchmark::State& state) {
    engine::World world(Options());
    const auto scene = nlohmann::json::parse(SceneText(world), nullptr, false, /*ignore_comments=*/true);
    if (scene.is_discarded() || !scene.contains("house")) return state.SkipWithError("scene \"game\" has no house");
    const std::string houseOnly =
        nlohmann::json{{"house", scene["house"]}, {"settings", scene.value("settings", nlohmann::json::object())}}.dump();
    if (auto loaded = world.scenes().LoadFromText(kScene, houseOnly, "game.json"); !loaded)
        return state.SkipWithError(loaded.error().c_str());
    for (auto _ : state) {
        auto loaded = world.scenes().LoadFromText(kScene, houseOnly, "game.json");
        benchmark::DoNotOptimize(loaded);
    }
    ReportNavigation(state, world);
}
BENCHMARK(BM_Greybox_LoadHouseOnly)->Unit(benchmark::kMillisecond);

// Reading the plan and making its object descriptions, no world involved.
void BM_Greybox_ExpandHousePlan(benchmark::State& state) {
    engine::World world(Options());
    const auto scene = nlohmann::json::parse(SceneText(world), nullptr, false, /*ignore_comments=*/true);
    if (scene.is_discarded() || !scene.contains("house")) return state.SkipWithError("scene \"game\" has no house");
    const nlohmann::json& house = scene["house"];
    size_t pieces = 0;
    for (auto _ : state) {
        const engine::PrefabNode root = engine::greybox::ExpandHouse(house, "game.json");
        pieces = root.children.size();
        benchmark::DoNotOptimize(pieces);
    }
}
BENCHMARK(BM_Greybox_ExpandHousePlan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
