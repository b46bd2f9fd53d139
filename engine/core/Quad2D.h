#pragma once
// What the 2D layers (UI canvases, on-screen joysticks, text) hand the renderer:
// coloured, optionally textured quads in screen pixels, drawn over the world in
// ascending order. Pictures stay on the CPU side as bitmaps; the renderer
// uploads one again whenever its version changes. Headless runs build the same
// quads and simply never draw them, so layout is testable without a window.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4, top row first
    uint64_t version = 0;       // bump after changing the pixels
};

struct Quad2D {
    Vec2 min{0.f}, max{0.f};             // pixels from the bottom-left corner
    Vec2 uvMin{0.f, 0.f}, uvMax{1.f, 1.f};  // uv (0,0) is the bitmap's top-left
    Color color{1.f};                    // multiplies the bitmap; alpha fades
    const Bitmap* bitmap = nullptr;      // none: a plain coloured rectangle
    int order = 0;                       // higher draws later (in front)
};

// A source of quads: each frame the renderer asks every source it knows.
class QuadSource {
public:
    virtual ~QuadSource() = default;
    virtual void CollectQuads(const Vec2& screenSize, std::vector<Quad2D>& out) = 0;
};

}  // namespace engine
