/*
 * Draws 2D quads as blended, textured triangles. Init sets up the program and vertex layout once;
 * Draw sorts the quads, expands each into six vertices, uploads them together and issues a draw
 * whenever the texture changes. BitmapTextures supplies the textures, including the white one for
 * quads without a usable bitmap.
 */
#include "engine/render/internal/QuadPass.h"

#include "engine/render/internal/BitmapTextures.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {

// Positions are in the units of uScreen with y pointing up: (0,0) lands at the bottom left of clip
// space and uScreen itself at the top right.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplying by the white texel leaves the plain vertex colour.
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uTexture;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

std::optional<std::string> QuadPass::Init() {
    if (auto error = program_.Build("quad", kVertex, kFragment)) return error;
    screenUniform_ = program_.Uniform("uScreen");
    textureUniform_ = program_.Uniform("uTexture");
    glBindVertexArray(vao_.id);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return std::nullopt;
}

void QuadPass::Draw(const std::vector<Quad2D>& quads, const Vec2& screenSize, BitmapTextures& textures) {
    if (quads.empty()) return;
    order_.resize(quads.size());
    // Indices are sorted instead of the quads, which stay untouched. Orders 5, 1, 5 give the
    // sequence 1, 0, 2.
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Ties broken by position: a stable sort without std::stable_sort's scratch buffer every frame.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        return quads[a].order != quads[b].order ? quads[a].order < quads[b].order : a < b;
    });
    vertexData_.clear();
    for (uint32_t i : order_) {
        const Quad2D& q = quads[i];
        // The lower edge takes uvMax.y because bitmaps are uploaded top row first, so v grows
        // downward while y grows upward.
        const Vertex v00{{q.min.x, q.min.y}, {q.uvMin.x, q.uvMax.y}, q.color};
        const Vertex v10{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMax.y}, q.color};
        const Vertex v11{{q.max.x, q.max.y}, {q.uvMax.x, q.uvMin.y}, q.color};
        const Vertex v01{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMin.y}, q.color};
        vertexData_.insert(vertexData_.end(), {v00, v10, v11, v00, v11, v01});
    }

    // Depth testing and culling remain off after the return; only blending is switched back off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: drawing over an opaque target leaves
    // its alpha at 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    // Keeps the shader from dividing by zero when the screen has no size.
    glUniform2f(screenUniform_, std::max(screenSize.x, 1.f), std::max(screenSize.y, 1.f));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.id);
    Stream(GL_ARRAY_BUFFER, vertices_.id, vertexData_.size() * sizeof(Vertex), vertexData_.data());

    // One draw per run of quads with the same picture, in their sorted order.
    size_t runStart = 0;
    GLuint runTexture = 0;
    // Runs one step past the end to flush the last run. Textures A, A, B draw 12 vertices from 0
    // at k = 2, then 6 from 12 at k = 3.
    for (size_t k = 0; k <= order_.size(); ++k) {
        const GLuint tex = k < order_.size() ? textures.TextureFor(quads[order_[k]].bitmap) : 0;
        if (k == order_.size() || (k > runStart && tex != runTexture)) {
            // Bound here and not earlier, because TextureFor may just have bound another texture
            // while uploading the next quad's bitmap.
            glBindTexture(GL_TEXTURE_2D, runTexture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart * 6), static_cast<GLsizei>((k - runStart) * 6));
            runStart = k;
        }
        runTexture = tex;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::gl
