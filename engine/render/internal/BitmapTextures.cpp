#include "engine/render/internal/BitmapTextures.h"

namespace engine::gl {
namespace {

GLuint NewTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

BitmapTextures::BitmapTextures() {
    // Plain rectangles sample one white texel, so every quad takes the same path.
    white_ = NewTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

BitmapTextures::~BitmapTextures() {
    for (auto& [bitmap, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
}

GLuint BitmapTextures::TextureFor(const Bitmap* bitmap) {
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->rgba.size() < static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height) * 4)
        return white_;  // an empty or short bitmap draws as a plain rectangle rather than reading past its pixels
    Texture& t = textures_[bitmap];
    t.lastUsed = frame_;
    const bool fresh = t.id == 0;
    if (fresh) t.id = NewTexture();
    if (fresh || t.version != bitmap->version || t.width != bitmap->width || t.height != bitmap->height) {
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows go up top row first, so uv (0,0) is the bitmap's top-left as quads expect.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap->width, bitmap->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap->rgba.data());
        t.version = bitmap->version;
        t.width = bitmap->width;
        t.height = bitmap->height;
    }
    return t.id;
}

void BitmapTextures::EndFrame() {
    // A bitmap not drawn this frame may be gone, and its address reused by a new one:
    // forgetting it costs one upload when it comes back, never a stale picture.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed != frame_) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::gl
