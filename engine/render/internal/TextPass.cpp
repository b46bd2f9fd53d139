/*
 * Draws world text in batches. Add turns each mesh into glyph quads, moves their corners to world
 * space on the CPU and appends six vertices per glyph to vertexData_, while runs_ notes which
 * stretch shares an atlas page and a layer. Draw uploads the vertices once after a Clear, then
 * issues one draw call per visible run. The order is therefore Init once, then per frame Clear,
 * all the Adds, and a Draw for each camera.
 */
#include "engine/render/internal/TextPass.h"

#include "engine/render/internal/BitmapTextures.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine::gl {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFragment = "#version 330 core\n" OLDHOUSE_FOG_GLSL R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uTexture;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;  // the empty space around glyphs costs no blending
    outColor = vec4(Fogged(c.rgb, vWorld), c.a);
}
)";

}  // namespace

std::optional<std::string> TextPass::Init() {
    if (auto error = program_.Build("text", kVertex, kFragment)) return error;
    viewProjection_ = program_.Uniform("uViewProjection");
    eye_ = program_.Uniform("uEye");
    fog_ = program_.Uniform("uFog");
    fogColor_ = program_.Uniform("uFogColor");
    texture_ = program_.Uniform("uTexture");
    glBindVertexArray(vao_.id);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so
    // vertices_ must be bound before the calls below; Draw then needs just the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return std::nullopt;
}

void TextPass::Clear() {
    vertexData_.clear();
    runs_.clear();
    uploaded_ = false;
}

void TextPass::Add(const TextMesh& mesh, const Mat4& model, int layer) {
    TextMeshQuads(mesh, quads_);
    auto place = [&](float x, float y) { return Vec3(model * Vec4(x, y, 0.f, 1.f)); };
    for (const TextQuad3D& q : quads_) {
        // A run can grow only at its end, so quads going from page A to B and back to A make three
        // runs. Meshes added one after another share a run when page and layer match.
        if (runs_.empty() || runs_.back().page != q.page || runs_.back().layer != layer)
            runs_.push_back({q.page, static_cast<uint32_t>(vertexData_.size()), 0, layer});
        // uvMin belongs at the top-left corner: local +Y is up.
        const Vertex bottomLeft{place(q.min.x, q.min.y), {q.uvMin.x, q.uvMax.y}, q.color};
        const Vertex bottomRight{place(q.max.x, q.min.y), {q.uvMax.x, q.uvMax.y}, q.color};
        const Vertex topRight{place(q.max.x, q.max.y), {q.uvMax.x, q.uvMin.y}, q.color};
        const Vertex topLeft{place(q.min.x, q.max.y), {q.uvMin.x, q.uvMin.y}, q.color};
        vertexData_.insert(vertexData_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
        runs_.back().count += 6;
    }
}

void TextPass::Draw(const PassView& view, BitmapTextures& textures, uint32_t hiddenLayers) {
    if (vertexData_.empty()) return;
    glBindVertexArray(vao_.id);
    if (!uploaded_) {  // every camera of the frame draws the same vertices
        Stream(GL_ARRAY_BUFFER, vertices_.id, vertexData_.size() * sizeof(Vertex), vertexData_.data());
        uploaded_ = true;
    }
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(eye_, 1, glm::value_ptr(view.eye));
    glUniform3f(fog_, view.fog.start, view.fog.end, view.fog.enabled ? 1.f : 0.f);
    glUniform3f(fogColor_, view.fog.color.r, view.fog.color.g, view.fog.color.b);
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);

    // Readable from the front, mirrored from behind, as a sign is.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour mixes by source alpha, while alpha adds up as coverage: 0.5 drawn over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75. The colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Run& run : runs_) {
        // The shift binds tighter than the mask: with hiddenLayers 32, layer 5 gives 32 >> 5 = 1
        // and is skipped. Layers must lie in 0 to 31, since a wider shift of a 32-bit value is
        // undefined.
        if (hiddenLayers >> run.layer & 1u) continue;
        glBindTexture(GL_TEXTURE_2D, textures.TextureFor(run.page));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // Leaves blending off, depth writes on and culling on for whatever draws next; with the depth
    // mask still off, even a depth clear would have no effect.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace engine::gl
