#pragma once
// The named textures monitor cameras draw into: a colour texture and a depth
// buffer behind one framebuffer each, made on first use, remade when the size changes.
#include "engine/render/internal/GlProgram.h"

#include <string>
#include <unordered_map>

namespace engine::gl {

struct TargetTexture {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

class TargetTextures {
public:
    TargetTextures() = default;
    ~TargetTextures();
    TargetTextures(const TargetTextures&) = delete;
    TargetTextures& operator=(const TargetTextures&) = delete;

    // Binds the named target for drawing (viewport included), making it when needed.
    const TargetTexture& Bind(const std::string& name, int width, int height);
    // Back to the window's framebuffer.
    void BindScreen(int width, int height);
    // Null until something has drawn into that name.
    const TargetTexture* Find(const std::string& name) const;

private:
    static void Release(TargetTexture& t);
    std::unordered_map<std::string, TargetTexture> targets_;
};

}  // namespace engine::gl
