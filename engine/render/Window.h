#pragma once
// The desktop window with its OpenGL 3.3 core context. Only the executable and
// tools open one; headless runs never do.
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "oldhouse";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-sized, no mode change
    bool vsync = true;
    bool hidden = false;      // for benchmarks that only want the context
};

class Window {
public:
    // Null, with the reason in error, when there is no display, no window or no GL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size in pixels GL draws to (larger than the window size on high-density screens).
    Vec2 drawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // False when the driver refuses; the frame rate is then simply unthrottled.
    bool SetVsync(bool on);
    void Swap();

private:
    struct Handles;
    explicit Window(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
    bool fullscreen_ = false;
};

}  // namespace engine
