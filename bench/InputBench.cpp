// Input sampling: a frame in which keys, the mouse, a gamepad and two fingers on
// the on-screen sticks all report, then the sticks are drawn. Sampling runs every
// frame of the game, so it must allocate nothing once warmed up.
#include "AllocationCounter.h"
#include "ContentRoot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace bench {
namespace {

constexpr float kFrame = 1.f / 60.f;

void BM_Input_BusyFrame(benchmark::State& state) {
    // Declared before the world, so it is destroyed after it and the folder outlasts the world
    // that points at it.
    ContentRoot content;
    engine::WorldOptions options;
    options.contentRoot = content.path();
    options.seed = 1;
    engine::World world(options);
    engine::Input& input = *world.system<engine::Input>();
    auto* move = world.CreateObject("MoveJoystick")->AddComponent<engine::FixedJoystick>();
    auto* look = world.CreateObject("TouchField")->AddComponent<engine::DynamicJoystick>();
    input.SetMobileDevice(true);
    input.PostGamepadConnected(true);
    const engine::Vec2 screen = input.screenSize();
    // The centre is a fraction of the screen; scaling it puts finger 1 down on the middle of the
    // fixed stick.
    const engine::Vec2 moveAt = move->center * screen;
    input.PostTouch(1, engine::TouchPhase::Began, moveAt);
    input.PostTouch(2, engine::TouchPhase::Began, {screen.x * 0.75f, screen.y * 0.5f});
    std::vector<engine::Quad2D> quads;
    // clear() in the loop keeps this capacity, so up to 64 quads a frame never make the vector
    // grow.
    quads.reserve(64);
    // Takes in both Began touches before the probe starts, keeping warm-up allocations out of the
    // count.
    world.Frame(kFrame);

    AllocationProbe probe;
    int64_t frame = 0;
    for (auto _ : state) {
        const float phase = static_cast<float>(++frame) * 0.1f;
        // Odd frames press W and B and release C, even frames do the reverse, so the key states
        // change every frame.
        const bool down = (frame & 1) != 0;
        input.PostKey(engine::Key::W, down);
        input.PostKey(engine::Key::C, !down);
        input.PostMouseDelta({3.f, -1.f});
        input.PostGamepadAxis(engine::GamepadAxis::RightX, std::sin(phase));
        input.PostGamepadButton(engine::GamepadButton::B, down);
        // Offsets start from a fixed point, so the finger cannot drift: it circles at radius 60,
        // once in about 63 frames (2π / 0.1).
        input.PostTouch(1, engine::TouchPhase::Moved, moveAt + engine::Vec2(std::cos(phase), std::sin(phase)) * 60.f);
        input.PostTouch(2, engine::TouchPhase::Moved, {screen.x * 0.75f + std::sin(phase) * 40.f, screen.y * 0.5f});
        world.Frame(kFrame);
        benchmark::DoNotOptimize(input.GetAxisRaw("Mouse X"));
        benchmark::DoNotOptimize(input.GetButtonDown("Crouch"));
        quads.clear();
        input.touchHud().CollectQuads(screen, quads);
    }
    // Read before the counters are filled, because adding entries to that map allocates too.
    const uint64_t allocations = probe.Count();
    if (!move->pressed() || !look->moved) state.SkipWithError("the sticks did not follow their fingers");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Input_BusyFrame);

}  // namespace
}  // namespace bench
