#include "Desktop.h"

#include "engine/app/Application.h"
#include "engine/platform/StandIn.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Pointer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInputFeeder.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace oldhouse {
namespace {

constexpr int kCannotRun = 2;
constexpr float kFixedFrame = 1.f / 60.f;
using Clock = std::chrono::steady_clock;

int Fail(const std::string& line) {
    std::fprintf(stderr, "oldhouse: %s\n", line.c_str());
    return kCannotRun;
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::optional<std::string> NoDisplayReason() {
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER")) return std::nullopt;
    return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set): run with --headless, "
           "or under a virtual display with xvfb-run -a";
}

namespace {

// Gamepads are a bonus: without the subsystem the game plays on keyboard and mouse.
class GamepadSubsystem {
public:
    GamepadSubsystem() {
        std::string why;
        const engine::SdlLibrary* sdl = engine::SdlLibrary::Load(why);
        up_ = sdl && sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!up_) engine::Log::Info("no gamepad support here (" + (sdl ? std::string(sdl->GetError()) : why) + ")");
    }
    ~GamepadSubsystem() {
        if (up_) engine::Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

private:
    bool up_ = false;
};

// The renderer, and the 2D layers it draws over the world, join the world only while the window lives.
class RendererInWorld {
public:
    RendererInWorld(engine::World& world, engine::Renderer& renderer) : world_(world), renderer_(renderer) {
        world_.AddSystem(&renderer_);
        world_.headless = false;
        // The UI first, so at equal orders the touch sticks lie over it.
        if (auto* ui = world_.system<engine::UiSystem>()) renderer_.AddQuadSource(ui);
        if (auto* input = world_.system<engine::Input>()) renderer_.AddQuadSource(&input->touchHud());
    }
    ~RendererInWorld() {
        world_.headless = true;
        world_.RemoveSystem(&renderer_);
    }

private:
    engine::World& world_;
    engine::Renderer& renderer_;
};

// Sleeps out what is left of the frame when the game asks for a frame rate.
void PaceFrame(Clock::time_point frameStart, bool fixedFrames) {
    const int rate = fixedFrames ? 60 : engine::Application::targetFrameRate;
    if (rate <= 0) return;
    const auto deadline = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace

int Desktop::Run() {
    const bool timed = !options_.screenshot.empty();
    GamepadSubsystem gamepads;
    engine::WindowOptions wo;
    wo.title = "Old House";
    wo.fullscreen = options_.fullscreen || engine::Application::fullscreen;
    engine::Application::fullscreen = wo.fullscreen;
    // A screenshot run takes fixed frames as fast as it can; vertical sync would only slow it.
    wo.vsync = !timed && engine::Application::vSyncCount > 0;
    std::string error;
    auto window = engine::Window::Open(wo, error);
    if (!window) return Fail("cannot open the window: " + error);
    auto renderer = engine::Renderer::Create(*window, error);
    if (!renderer) return Fail("cannot draw: " + error);
    RendererInWorld joined(world_, *renderer);
    engine::Input& input = *world_.system<engine::Input>();
    engine::SdlInputFeeder feeder(input);
    if (auto* mixer = world_.system<engine::Mixer>()) mixer->OpenDevice();  // it says itself when there is no sound
    int appliedVsync = engine::Application::vSyncCount;
    bool appliedFullscreen = wo.fullscreen;

    const long frames = timed ? std::max(1L, std::lround(options_.after / kFixedFrame)) : -1;
    auto last = Clock::now();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        const auto frameStart = Clock::now();
        // The screen first: the feeder turns window points into pixels by it.
        const engine::Vec2 size = renderer->drawableSize();
        if (auto* router = world_.system<engine::PointerRouter>()) router->screenSize = size;
        engine::Application::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        SDL_Event e;
        bool quit = false;
        while (engine::Sdl().PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                engine::Application::fullscreen = !engine::Application::fullscreen;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Application::SetPaused(true);
            // A full-screen ad keeps the game paused until it is closed, focus or not.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !engine::platform::AdCard::anyOpen())
                engine::Application::SetPaused(false);
            feeder.Feed(e);
            if (hook_) hook_(e);
        }
        if (quit || engine::Application::quitRequested()) break;
        // Asked once per change: a desktop that refuses is not asked every frame.
        if (engine::Application::fullscreen != appliedFullscreen) {
            appliedFullscreen = engine::Application::fullscreen;
            window->SetFullscreen(appliedFullscreen);
        }
        if (!timed && engine::Application::vSyncCount != appliedVsync) {
            appliedVsync = engine::Application::vSyncCount;
            if (!window->SetVsync(appliedVsync > 0)) engine::Log::Info("vertical sync cannot be changed here");
        }

        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        // Each frame: a scene change applies the saved settings again.
        if (options_.renderScale > 0.f)
            if (auto* render = world_.system<engine::RenderSettings>()) render->renderScale = options_.renderScale;
        world_.Frame(timed || options_.fixedFrames ? kFixedFrame : real);  // the world clamps long hitches itself
        feeder.ApplyCursor();

        if (timed && frame + 1 == frames) {
            if (auto failed = engine::Screenshot(options_.screenshot, renderer->drawableSize())) return Fail(*failed);
            std::fprintf(stderr, "oldhouse: wrote %s\n", options_.screenshot.c_str());
        }
        window->Swap();
        if (!timed) PaceFrame(frameStart, options_.fixedFrames);
    }
    return 0;
}

}  // namespace oldhouse
