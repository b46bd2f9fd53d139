#include "engine/platform/SdlLibrary.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <dlfcn.h>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

struct Loaded {
    std::optional<SdlLibrary> library;
    std::string error;
};

Loaded Open() {
    Loaded result;
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        result.error = std::string(kLibraryName) + " could not be loaded: " + (why ? why : "unknown reason");
        return result;
    }
    SdlLibrary library;
#define OLDHOUSE_SDL_RESOLVE(name)                                                                     \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "SDL_" #name));            \
    if (!library.name) {                                                                               \
        result.error = std::string(kLibraryName) + " could not be loaded: it has no SDL_" #name;      \
        dlclose(handle);                                                                               \
        return result;                                                                                 \
    }
    OLDHOUSE_SDL_FUNCTIONS(OLDHOUSE_SDL_RESOLVE)
#undef OLDHOUSE_SDL_RESOLVE
    result.library = library;  // the library stays loaded for the rest of the run
    return result;
}

// Set once Load has succeeded; atomic, so no thread ever reads it half-made.
std::atomic<const SdlLibrary*> available{nullptr};

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error) {
    // Opened at most once: SDL keeps process-wide state, and a second try after a
    // failure would only fail the same way.
    static const Loaded loaded = Open();
    if (!loaded.library) {
        error = loaded.error;
        return nullptr;
    }
    available.store(&*loaded.library);
    return &*loaded.library;
}

const SdlLibrary& Sdl() {
    const SdlLibrary* library = available.load();
    if (!library) {
        std::fprintf(stderr, "oldhouse: SDL used before it was loaded\n");
        std::abort();
    }
    return *library;
}

}  // namespace engine
