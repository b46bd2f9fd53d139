#include "Desktop.h"

#include "engine/core/Pointer.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace oldhouse {
namespace {

constexpr int kCannotRun = 2;
constexpr float kFixedFrame = 1.f / 60.f;

int Fail(const std::string& line) {
    std::fprintf(stderr, "oldhouse: %s\n", line.c_str());
    return kCannotRun;
}

// The renderer joins the world only while the window lives.
class RendererInWorld {
public:
    RendererInWorld(engine::World& world, engine::Renderer& renderer) : world_(world), renderer_(renderer) {
        world_.AddSystem(&renderer_);
        world_.headless = false;
    }
    ~RendererInWorld() {
        world_.headless = true;
        world_.RemoveSystem(&renderer_);
    }

private:
    engine::World& world_;
    engine::Renderer& renderer_;
};

}  // namespace

int Desktop::Run() {
    engine::WindowOptions wo;
    wo.fullscreen = options_.fullscreen;
    wo.vsync = options_.vsync && options_.screenshot.empty();
    std::string error;
    auto window = engine::Window::Open(wo, error);
    if (!window) return Fail("cannot open the window: " + error);
    auto renderer = engine::Renderer::Create(*window, error);
    if (!renderer) return Fail("cannot draw: " + error);
    RendererInWorld joined(world_, *renderer);

    const bool timed = !options_.screenshot.empty();
    const long frames = timed ? std::max(1L, std::lround(options_.after / kFixedFrame)) : -1;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window->ToggleFullscreen();
            if (hook_) hook_(e);
        }
        if (quit) break;
        if (auto* router = world_.system<engine::PointerRouter>()) router->screenSize = renderer->drawableSize();

        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        world_.Frame(timed ? kFixedFrame : real);  // the world clamps long hitches itself

        if (timed && frame + 1 == frames) {
            if (auto failed = engine::Screenshot(options_.screenshot, renderer->drawableSize())) return Fail(*failed);
            std::fprintf(stderr, "oldhouse: wrote %s\n", options_.screenshot.c_str());
        }
        window->Swap();
    }
    return 0;
}

}  // namespace oldhouse
