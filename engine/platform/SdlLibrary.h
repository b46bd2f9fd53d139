#pragma once
// SDL, opened the first time the game needs a window, a sound card or a gamepad.
// Linked directly it brings some sixty libraries (sound formats, X11, Wayland,
// D-Bus) into every start, which a headless run never uses. SDL's headers still
// give the types; the functions come from this table:
//
//   std::string why;
//   const engine::SdlLibrary* sdl = engine::SdlLibrary::Load(why);
//   if (!sdl) return Fail("no video device (" + why + ")");
//   sdl->InitSubSystem(SDL_INIT_VIDEO);
//
// Code that runs only once SDL is up (a window exists) reads engine::Sdl().
#include <SDL.h>

#include <string>

namespace engine {

// Every SDL function the game calls; one line here is all a new one needs.
#define OLDHOUSE_SDL_FUNCTIONS(X)                                                                       \
    X(InitSubSystem) X(QuitSubSystem) X(GetError)                                                       \
    X(CreateWindow) X(DestroyWindow) X(GetWindowFromID) X(GetWindowSize) X(SetWindowFullscreen)         \
    X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_GetDrawableSize)                    \
    X(GL_SetSwapInterval) X(GL_SwapWindow)                                                              \
    X(PollEvent) X(GetRelativeMouseMode) X(SetRelativeMouseMode) X(ShowCursor)                          \
    X(GameControllerOpen) X(GameControllerClose) X(GameControllerGetJoystick) X(JoystickInstanceID)     \
    X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(QueueAudio) X(GetQueuedAudioSize)     \
    X(GetCurrentAudioDriver)

struct SdlLibrary {
#define OLDHOUSE_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    OLDHOUSE_SDL_FUNCTIONS(OLDHOUSE_SDL_POINTER)
#undef OLDHOUSE_SDL_POINTER

    // The library, loaded once per process; null with the reason in error when it
    // is missing or lacks a function (the reason names the library).
    static const SdlLibrary* Load(std::string& error);
};

// The loaded table, for code that runs only after a successful Load (a window,
// a device or a gamepad is open). Calling it before aborts with a message.
const SdlLibrary& Sdl();

}  // namespace engine
