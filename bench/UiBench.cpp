// The HUD's cost per frame: a canvas of 200 labels laid out and turned into
// quads, as the renderer asks for them every frame. After the first frame
// nothing is reshaped or rasterised, so what is left is placing rectangles and
// copying glyph quads; the goal is 0.2 ms or less, with no allocations.
#include "AllocationCounter.h"
#include "ContentRoot.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kLabels = 200;

struct HudWorld {
    ContentRoot content;
    std::unique_ptr<engine::World> world;
    engine::UiSystem* ui = nullptr;

    HudWorld() {
        engine::WorldOptions options;
        options.contentRoot = content.path();
        options.seed = 1;
        world = std::make_unique<engine::World>(options);
        engine::GameObject* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            engine::GameObject* go = world->CreateObject("Label" + std::to_string(i), canvas);
            auto* rect = go->AddComponent<engine::RectTransform>();
            rect->anchorMin = rect->anchorMax = engine::Vec2(0.f, 1.f);
            rect->pivot = engine::Vec2(0.f, 1.f);
            rect->sizeDelta = engine::Vec2(200.f, 30.f);
            rect->anchoredPosition = engine::Vec2(static_cast<float>(i % 6) * 210.f, -static_cast<float>(i / 6) * 21.f);
            auto* text = go->AddComponent<engine::Text>();
            text->text = "Ammo " + std::to_string(i) + " / 30";
            text->fontSize = 18;
        }
        ui = world->system<engine::UiSystem>();
    }
};

void BM_Ui_200Labels_LayoutAndCollect(benchmark::State& state) {
    HudWorld hud;
    const engine::Vec2 screen(1920.f, 1080.f);
    std::vector<engine::Quad2D> quads;
    hud.ui->CollectQuads(screen, quads);  // the first frame shapes and rasterises
    quads.reserve(quads.size());
    AllocationProbe probe;
    for (auto _ : state) {
        quads.clear();
        hud.ui->CollectQuads(screen, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(probe.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Ui_200Labels_LayoutAndCollect)->Unit(benchmark::kMicrosecond);

// The same HUD with one label changing every frame (a timer), which reshapes
// that one text each frame.
void BM_Ui_200Labels_OneChanging(benchmark::State& state) {
    HudWorld hud;
    const engine::Vec2 screen(1920.f, 1080.f);
    std::vector<engine::Quad2D> quads;
    hud.ui->CollectQuads(screen, quads);
    auto* timer = hud.world->Find("Canvas/Label0")->GetComponent<engine::Text>();
    int tick = 0;
    for (auto _ : state) {
        timer->text = "Time " + std::to_string(tick++ % 100000);
        quads.clear();
        hud.ui->CollectQuads(screen, quads);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_Ui_200Labels_OneChanging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
