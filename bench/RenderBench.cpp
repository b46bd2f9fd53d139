// Frames per second of a 2,000-object greybox scene at 1280 × 720: a floor, a
// grid of boxes, spheres, cylinders and capsules in many colours, a sun, eight
// lamps and fog, seen from above one corner. Each frame is the whole world frame
// with drawing (gather, cull, upload, draw, 2D pass), the swap and a finish, so
// the rate is what a player would see. Needs a display (run under xvfb-run -a).
#include "AllocationCounter.h"

#include "engine/core/Camera.h"
#include "engine/core/Primitives.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace bench {
namespace {

using namespace engine;

// Times complete drawn frames of a fixed, generated scene in a real window. BuildScene uses no
// random numbers, so each run draws the same picture. BM_RenderGreyboxFrame opens the window,
// creates the renderer on it and registers that as a world system before turning headless off. It
// warms up, measures, then unregisters the renderer while both it and the world still exist.
constexpr int kColumns = 50;
constexpr int kRows = 40;  // 50 × 40 = 2,000 objects
constexpr float kSpacing = 1.6f;
const char* const kShapes[] = {"box", "box", "box", "sphere", "cylinder", "capsule", "box"};

void BuildScene(World& w) {
    GameObject* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({kColumns * kSpacing * 0.5f, -0.05f, kRows * kSpacing * 0.5f});
    floor->transform().SetLocalScale({kColumns * kSpacing, 0.1f, kRows * kSpacing});
    floor->AddComponent<MeshRenderer>()->color = {0.4f, 0.36f, 0.3f, 1.f};
    // One fewer than the grid holds, because the floor is the 2,000th object.
    for (int i = 0; i < kColumns * kRows - 1; ++i) {
        const int c = i % kColumns, r = i / kColumns;
        GameObject* go = w.CreateObject("Thing" + std::to_string(i));
        // Five heights from 0.4 to 1.6: i = 3 gives 21 % 5 = 1, so 0.7, and a y of 0.35 stands a
        // one-unit-high shape on y = 0.
        const float height = 0.4f + static_cast<float>((i * 7) % 5) * 0.3f;
        go->transform().SetPosition({c * kSpacing, height * 0.5f, r * kSpacing});
        go->transform().SetEulerAngles({0.f, static_cast<float>((i * 37) % 90), 0.f});
        go->transform().SetLocalScale({0.8f, height, 0.8f});
        auto* mr = go->AddComponent<MeshRenderer>();
        // Shape and red both repeat every seven objects, green every five and blue every three, so
        // the whole pattern repeats after 105.
        mr->SetShape(kShapes[i % std::size(kShapes)]);
        mr->color = {0.3f + 0.7f * static_cast<float>(i % 7) / 6.f, 0.3f + 0.7f * static_cast<float>(i % 5) / 4.f,
                     0.3f + 0.7f * static_cast<float>(i % 3) / 2.f, 1.f};
    }
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({50.f, 30.f, 0.f});
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->lightType = "directional";
    sunLight->intensity = 0.6f;
    for (int i = 0; i < 8; ++i) {
        GameObject* lamp = w.CreateObject("Lamp" + std::to_string(i));
        // Two rows of four lamps: i = 5 lands at x = 25, z = 40.
        lamp->transform().SetPosition({static_cast<float>(i % 4) * 20.f + 5.f, 2.5f, static_cast<float>(i / 4) * 30.f + 10.f});
        auto* l = lamp->AddComponent<Light>();
        l->color = {1.f, 0.7f + 0.04f * static_cast<float>(i), 0.5f, 1.f};
        l->range = 12.f;
    }
    GameObject* eye = w.CreateObject("Eye");
    eye->transform().SetPosition({-4.f, 9.f, -4.f});
    eye->transform().SetEulerAngles({25.f, 45.f, 0.f});
    auto* cam = eye->AddComponent<Camera>();
    // The grid's far corner, near (80, 0, 64), is about 108 m from the eye, so this distance keeps
    // the whole scene in range.
    cam->farClipPlane = 120.f;
    if (auto* s = w.system<RenderSettings>()) {
        s->fog.enabled = true;
        s->fog.start = 30.f;
        s->fog.end = 110.f;
        s->fog.color = {0.15f, 0.15f, 0.18f, 1.f};
    }
}

void BM_RenderGreyboxFrame(benchmark::State& state) {
    WindowOptions o;
    // With vsync on, the swap could wait for the display and cap the measured rate.
    o.vsync = false;
    std::string error;
    auto window = Window::Open(o, error);
    if (!window) {
        state.SkipWithError(("no display for the render benchmark (run it under xvfb-run -a): " + error).c_str());
        return;
    }
    auto renderer = Renderer::Create(*window, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world(WorldOptions{WorldOptions::DefaultContentRoot(), 1});
    BuildScene(world);
    world.AddSystem(renderer.get());
    world.headless = false;
    for (int i = 0; i < 10; ++i) world.Frame(1.f / 60.f);  // warm: buffers grown, shaders compiled for good

    AllocationProbe probe;
    for (auto _ : state) {
        world.Frame(1.f / 60.f);
        window->Swap();
        // Blocks until the GL commands have completed, so the GPU's work is charged to the frame
        // that issued it.
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // This and the draw calls come from the last frame alone, which can stand for the others
    // because scene and camera stay still.
    state.counters["drawn"] = renderer->lastFrame().objects;
    state.counters["draws"] = renderer->lastFrame().drawCalls;
    state.counters["allocs/frame"] = static_cast<double>(probe.Count()) / static_cast<double>(state.iterations());
    world.RemoveSystem(renderer.get());
    world.headless = true;
}
// Wall-clock time also counts waiting on the GPU, which CPU time could leave out of the fps.
BENCHMARK(BM_RenderGreyboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace bench
