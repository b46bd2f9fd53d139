#pragma once
// The GL textures of CPU bitmaps (UI pictures, glyph atlas pages), shared by the
// passes that draw them so a page used by labels and signs goes up once. A
// bitmap is uploaded when first seen and again when its version moves; one not
// used in a frame is forgotten at the frame's end.
#include "engine/core/Quad2D.h"
#include "engine/render/internal/GlProgram.h"

#include <cstdint>
#include <unordered_map>

namespace engine::gl {

class BitmapTextures {
public:
    BitmapTextures();
    ~BitmapTextures();
    BitmapTextures(const BitmapTextures&) = delete;
    BitmapTextures& operator=(const BitmapTextures&) = delete;

    // The bitmap's texture, current; null or an empty bitmap gives one white texel.
    GLuint TextureFor(const Bitmap* bitmap);
    // Drops the textures of bitmaps not asked for since the last call.
    void EndFrame();

private:
    struct Texture {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<const Bitmap*, Texture> textures_;
    GLuint white_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace engine::gl
