#pragma once
// The windowed run: opens the window, adds the renderer to the world and runs
// the real loop (events into the input system, steady-clock frames, draw, swap,
// frame pacing) until the window is closed or the game quits, or, for a
// screenshot run, for a fixed stretch of game time.
#include <functional>
#include <optional>
#include <string>

union SDL_Event;

namespace engine {
class World;
}

namespace oldhouse {

struct DesktopOptions {
    bool fullscreen = false;
    std::string screenshot;  // set: run `after` seconds at fixed 1/60 s frames, save, quit
    double after = 0.0;
    // Steps fixed 1/60 s frames at the real pace, so a recorded run replays
    // exactly; a slow machine plays slower instead of skipping time.
    bool fixedFrames = false;
    // Above 0: the world's share of the window (0.5..1) for the whole run, over the saved setting.
    float renderScale = 0.f;
};

// Why a window cannot open here (no X11 or Wayland display, as over ssh), in one
// line that says how to run instead; nothing when a display is there or a video
// driver is chosen by hand (SDL_VIDEODRIVER).
std::optional<std::string> NoDisplayReason();

class Desktop {
public:
    // Sees every window event after the loop and the input system have (quit,
    // resize, F11, keys); for tools that want the raw events as well.
    using EventHook = std::function<void(const SDL_Event&)>;

    Desktop(engine::World& world, DesktopOptions options) : world_(world), options_(std::move(options)) {}
    void SetEventHook(EventHook hook) { hook_ = std::move(hook); }

    // The process exit code: 0, or 2 when there is no window, no GL or no screenshot.
    // Vertical sync and the frame-rate cap follow engine::Application, also while running.
    int Run();

private:
    engine::World& world_;
    DesktopOptions options_;
    EventHook hook_;
};

}  // namespace oldhouse
