/*
 * Opens an SDL window with an OpenGL 3.3 core context and wraps it for resizing queries,
 * fullscreen, vsync and buffer swaps. Open builds everything in a Handles object first, so an
 * early return at a later step undoes the earlier ones through its destructor. The finished Window
 * takes that object over and releases it in the same way.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace engine {

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Handles() {
        const SdlLibrary& sdl = Sdl();
        // The context goes before the window it was created for, and the video subsystem is shut
        // down last. Either handle may still be null when Open gave up halfway.
        if (context) sdl.GL_DeleteContext(context);
        if (window) sdl.DestroyWindow(window);
        sdl.QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::string why;
    const SdlLibrary* sdl = SdlLibrary::Load(why);
    if (!sdl) {
        error = "no video device (" + why + ")";
        return nullptr;
    }
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video device (") + sdl->GetError() + ")";
        return nullptr;
    }
    // Made only once InitSubSystem has succeeded, because its destructor calls the matching
    // QuitSubSystem even when no window exists.
    auto handles = std::make_unique<Handles>();
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    handles->window = sdl->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!handles->window) {
        error = std::string("cannot create the window (") + sdl->GetError() + ")";
        return nullptr;
    }
    handles->context = sdl->GL_CreateContext(handles->window);
    if (!handles->context) {
        error = std::string("cannot create an OpenGL 3.3 core context (") + sdl->GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(std::move(handles)));
    window->fullscreen_ = options.fullscreen;
    // The interval is set for either choice, but a refusal is logged only when vsync was asked
    // for.
    if (!window->SetVsync(options.vsync) && options.vsync) Log::Info("vertical sync is not available here");
    return window;
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
// Defined here, where Handles is a complete type; unique_ptr could not delete it from the header.
Window::~Window() = default;

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(handles_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::SetFullscreen(bool on) {
    // fullscreen_ changes only on success, so after a failure ToggleFullscreen asks for the same
    // switch again.
    if (Sdl().SetWindowFullscreen(handles_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::Warning(std::string("cannot switch fullscreen: ") + Sdl().GetError());
}

bool Window::SetVsync(bool on) { return Sdl().GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::Swap() { Sdl().GL_SwapWindow(handles_->window); }

}  // namespace engine
