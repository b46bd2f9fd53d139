#pragma once
// Draws the 2D layers' quads over the world: sorted by order, alpha-blended,
// one vertex upload per frame and one draw call per run of quads sharing a picture.
#include "engine/core/Quad2D.h"
#include "engine/render/internal/GlProgram.h"

#include <vector>

namespace engine::gl {

class BitmapTextures;

class QuadPass {
public:
    std::optional<std::string> Init();
    // The quads come in any order and are drawn by ascending order; the sort is
    // stable, so quads of equal order (one canvas) keep the order they came in.
    void Draw(const std::vector<Quad2D>& quads, const Vec2& screenSize, BitmapTextures& textures);

private:
    struct Vertex {
        Vec2 position, uv;
        Color color;
    };

    Program program_;
    VertexArray vao_;
    Buffer vertices_;
    GLint screenUniform_ = -1, textureUniform_ = -1;
    std::vector<uint32_t> order_;
    std::vector<Vertex> vertexData_;
};

}  // namespace engine::gl
