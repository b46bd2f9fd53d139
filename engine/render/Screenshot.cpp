/*
 * Reads the window's back buffer into memory, turns it upright and opaque, and writes it as a PNG.
 * Failures come back as a message, success as an empty optional.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace engine {

std::optional<std::string> WritePng(const std::filesystem::path& file, int width, int height,
                                    const std::vector<uint8_t>& rgba) {
    // The buffer must match exactly: 2 by 2 pixels need 16 bytes. Widening before multiplying
    // keeps large sizes from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return "screenshot " + file.string() + ": no picture to write";
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4))
        return "screenshot: cannot write " + file.string();
    return std::nullopt;
}

std::optional<std::string> Screenshot(const std::filesystem::path& file, const Vec2& size) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return "screenshot: the window has no area";
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(h));
    // Framebuffer 0 is the window; another one may still be bound for reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must be packed without padding, as the buffer has exactly w * 4 bytes for each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL hands rows bottom-up; PNG wants the top row first.
    std::vector<uint8_t> flipped(pixels.size());
    // With h = 3, output row 0 comes from row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row, pixels.data() + static_cast<size_t>(h - 1 - y) * row, row);
    // The window's alpha is whatever blending left there; a screenshot is opaque.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return WritePng(file, w, h, flipped);
}

}  // namespace engine
