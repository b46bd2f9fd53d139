#pragma once
// Draws the 2D layers' quads over the world: sorted by order, alpha-blended,
// one vertex upload per frame and one draw call per run of quads sharing a
// picture. Bitmaps are uploaded when first seen and again when their version moves.
#include "engine/render/Quad2D.h"
#include "engine/render/internal/GlProgram.h"

#include <unordered_map>
#include <vector>

namespace engine::gl {

class QuadPass {
public:
    ~QuadPass();
    std::optional<std::string> Init();
    // The quads are taken in any order; the pass sorts them (stable for equal orders).
    void Draw(const std::vector<Quad2D>& quads, const Vec2& screenSize);

private:
    struct Texture {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct Vertex {
        Vec2 position, uv;
        Color color;
    };
    GLuint TextureFor(const Bitmap& bitmap);
    void EvictUnused();

    Program program_;
    VertexArray vao_;
    Buffer vertices_;
    GLuint white_ = 0;
    GLint screenUniform_ = -1, textureUniform_ = -1;
    std::unordered_map<const Bitmap*, Texture> textures_;
    uint64_t frame_ = 0;
    std::vector<uint32_t> order_;
    std::vector<Vertex> vertexData_;
};

}  // namespace engine::gl
