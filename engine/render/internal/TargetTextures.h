#pragma once
// The named textures monitor cameras draw into, and the world's own picture at a
// render scale: a colour texture and a depth buffer behind one framebuffer each,
// made on first use, remade when the size changes.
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
    // The world's picture when it is drawn smaller than the window (a render scale
    // below 1), bound like Bind; StretchWorld then fills the window with it.
    const TargetTexture& BindWorld(int width, int height);
    void StretchWorld(int screenWidth, int screenHeight);
    // Null until something has drawn into that name.
    const TargetTexture* Find(const std::string& name) const;

private:
    static void Release(TargetTexture& t);
    // Makes (or remakes at a new size) and binds; `what` names it in a warning.
    static void Prepare(TargetTexture& t, const std::string& what, int width, int height);
    std::unordered_map<std::string, TargetTexture> targets_;
    TargetTexture world_;
};

}  // namespace engine::gl
