#pragma once
// Text standing in the world (TextMesh): each mesh's glyph quads placed by its
// object's matrix, drawn after a view's opaque geometry with the depth test on
// and depth writes off, so signs hide behind walls without cutting holes in
// one another. Alpha-blended and fogged like the surfaces around them.
#include "engine/core/Math.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/MeshPass.h"
#include "engine/text/TextMesh.h"

#include <vector>

namespace engine::gl {

class BitmapTextures;

class TextPass {
public:
    std::optional<std::string> Init();

    // Once a frame, before any view draws: forget the last frame's text, then add
    // every mesh that shows this frame.
    void Clear();
    void Add(const TextMesh& mesh, const Mat4& model, int layer);
    // Draws everything added but the hidden layers' (bit n: layer n), into the
    // bound target; called once per camera.
    void Draw(const PassView& view, BitmapTextures& textures, uint32_t hiddenLayers);

    size_t glyphCount() const { return vertexData_.size() / 6; }

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };
    struct Run {
        const Bitmap* page = nullptr;
        uint32_t first = 0, count = 0;  // vertices
        int layer = 0;
    };

    Program program_;
    VertexArray vao_;
    Buffer vertices_;
    GLint viewProjection_ = -1, eye_ = -1, fog_ = -1, fogColor_ = -1, texture_ = -1;
    // Kept from frame to frame so that steady text costs no allocation.
    std::vector<TextQuad3D> quads_;
    std::vector<Vertex> vertexData_;
    std::vector<Run> runs_;
    bool uploaded_ = false;
};

}  // namespace engine::gl
