#pragma once
// The windowed run: opens the window, adds the renderer to the world and runs
// the real loop (events, steady-clock frames, draw, swap) until the window is
// closed, or, for a screenshot run, for a fixed stretch of game time.
#include <functional>
#include <string>

union SDL_Event;

namespace engine {
class World;
}

namespace oldhouse {

struct DesktopOptions {
    bool fullscreen = false;
    bool vsync = true;
    std::string screenshot;  // set: run `after` seconds at fixed 1/60 s frames, save, quit
    double after = 0.0;
};

class Desktop {
public:
    // Sees every window event after the loop has looked at it (quit, resize, F11);
    // the input system plugs in here.
    using EventHook = std::function<void(const SDL_Event&)>;

    Desktop(engine::World& world, DesktopOptions options) : world_(world), options_(std::move(options)) {}
    void SetEventHook(EventHook hook) { hook_ = std::move(hook); }

    // The process exit code: 0, or 2 when there is no window, no GL or no screenshot.
    int Run();

private:
    engine::World& world_;
    DesktopOptions options_;
    EventHook hook_;
};

}  // namespace oldhouse
