// Chapter 1 ("game") in a 1280 × 720 window, as a desktop player sees it: the
// whole world frame with drawing, the UI over it, the swap and a finish, the
// player turning slowly on the spot so the frames sweep the room. Under software
// GL the frame is mostly shading pixels; run it with the rasteriser's threads set,
// e.g. `LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" oldhouse_game_bench
// --benchmark_filter=Windowed`. Needs a display. The argument is the render
// scale in percent: 100 is the full-size picture, lower draws the world smaller
// and stretches it (the UI stays full size).
#include "FrameLoop.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

namespace bench {
namespace {

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ChapterOneWindowedFrame(benchmark::State& state) {
    engine::WindowOptions o;
    o.vsync = false;
    std::string error;
    auto window = engine::Window::Open(o, error);
    if (!window) {
        state.SkipWithError(("no display for the windowed benchmark (run it under xvfb-run -a): " + error).c_str());
        return;
    }
    auto renderer = engine::Renderer::Create(*window, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Harness h;
    if (!StartChapterOne(h, state, 0)) return;
    engine::World& world = h.world();
    world.system<engine::RenderSettings>()->renderScale = static_cast<float>(state.range(0)) / 100.f;
    world.AddSystem(renderer.get());
    world.headless = false;
    if (auto* ui = world.system<engine::UiSystem>()) renderer->AddQuadSource(ui);
    auto* input = world.system<engine::Input>();
    h.OnInput([input](uint64_t) { input->PostMouseDelta({1.5f, 0.f}); });
    h.Step(60);  // settle: the scene starts, buffers grow, shaders compile for good

    AllocationProbe probe;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        h.Step(1);
        window->Swap();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The work of every thread, the rasteriser's included: steadier than the
    // frame time on a busy machine, where other processes take turns on the cores.
    state.counters["cpu_ms/frame"] = 1e3 * (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["drawn"] = renderer->lastFrame().objects;
    state.counters["draws"] = renderer->lastFrame().drawCalls;
    state.counters["allocs/frame"] = static_cast<double>(probe.Count()) / static_cast<double>(state.iterations());
    if (auto* ui = world.system<engine::UiSystem>()) renderer->RemoveQuadSource(ui);
    world.RemoveSystem(renderer.get());
    world.headless = true;
}
BENCHMARK(BM_ChapterOneWindowedFrame)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace bench
