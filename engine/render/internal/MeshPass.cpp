/*
 * Draws instanced primitive shapes with two programs, one lit and one showing a picture unlit.
 * Init builds the programs and uploads eight meshes, and has to succeed before Draw. Draw then
 * uploads all instances of a pass at once and walks the items, choosing the program by whether an
 * item has a texture and pointing the mesh's vertex array at the item's range of instances. Depth,
 * culling and blending are left as the caller set them.
 */
#include "engine/render/internal/MeshPass.h"

#include "engine/render/internal/CoarseMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace engine::gl {
namespace {

// Instances per hand-over to the driver (see Draw); much smaller and the flushes cost more than they save.
constexpr uint32_t kBatch = 512;

// The order is relied on elsewhere: index 0 is the fallback for unknown names, and the round
// shapes must stay at 1 to 3 for CoarseMeshIndex and Init.
constexpr const char* kShapeNames[kShapeCount] = {"box", "sphere", "capsule", "cylinder", "plane"};

// Shared by both programs. Locations 0 and 1 advance per vertex and 2 to 11 per instance, and they
// must match the numbers in Init and BindInstanceAttributes. The light mask is flat because GLSL
// does not interpolate integers.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in uint iLights;
layout(location = 11) in float iGlow;
uniform mat4 uViewProjection;
flat out uint vLights;
out float vGlow;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vLocal;
out vec3 vLocalNormal;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor;
    vLights = iLights;
    vGlow = iGlow;
    vLocal = aPosition;
    vLocalNormal = aNormal;
    gl_Position = uViewProjection * world;
}
)";

// The version line has to come first, so the shared fog code is pasted in after it. The array
// sizes 4 and 8 must equal kMaxDirectional and kMaxLocal in LightSet, as Begin uploads that many
// entries. Glow is added to the ambient light, so it brightens the surface colour even where no
// light reaches.
const char* const kLitFragment = "#version 330 core\n" OLDHOUSE_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in uint vLights;
in float vGlow;
out vec4 outColor;
uniform vec3 uAmbient;
uniform int uDirCount;
uniform vec3 uDirDirection[4];
uniform vec3 uDirColor[4];
uniform int uLocalCount;
uniform vec4 uLocalPositionRange[8];
uniform vec3 uLocalColor[8];
uniform vec4 uLocalSpot[8];

void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + vec3(vGlow);
    for (int i = 0; i < uDirCount; ++i) light += uDirColor[i] * max(dot(n, -uDirDirection[i]), 0.0);
    for (int i = 0; i < uLocalCount; ++i) {
        // Lights out of reach are skipped per object, which keeps big scenes cheap to shade.
        if ((vLights & (1u << uint(i))) == 0u) continue;
        vec3 toLight = uLocalPositionRange[i].xyz - vWorld;
        float d2 = dot(toLight, toLight);
        vec3 l = toLight * inversesqrt(max(d2, 1e-8));
        float fall = clamp(1.0 - d2 * uLocalPositionRange[i].w, 0.0, 1.0);
        // The cone's smoothstep with its division done once per light (see Begin).
        // No branch for the cone: a point light's edge puts the whole sphere past it.
        float t = clamp(dot(l, uLocalSpot[i].xyz) + uLocalSpot[i].w, 0.0, 1.0);
        float att = fall * fall * (t * t * (3.0 - 2.0 * t));
        light += uLocalColor[i] * att * max(dot(n, l), 0.0);
    }
    outColor = vec4(Fogged(vColor.rgb * light, vWorld), vColor.a);
}
)";

// A screen glows with its picture instead of being lit by the room.
const char* const kScreenFragment = "#version 330 core\n" OLDHOUSE_FOG_GLSL R"(
in vec3 vWorld;
in vec4 vColor;
in vec3 vLocal;
in vec3 vLocalNormal;
out vec4 outColor;
uniform sampler2D uTexture;
uniform vec3 uHalfExtent;

// Projects the picture onto the face the surface belongs to, upright and unmirrored
// for someone looking at that face from outside (the shapes carry no uvs of their own).
vec2 FaceUv(vec3 p, vec3 n) {
    vec3 q = p / uHalfExtent * 0.5 + 0.5;
    vec3 a = abs(n);
    if (a.z >= a.x && a.z >= a.y) return vec2(n.z > 0.0 ? 1.0 - q.x : q.x, q.y);
    if (a.x >= a.y) return vec2(n.x > 0.0 ? q.z : 1.0 - q.z, q.y);
    return vec2(q.x, n.y > 0.0 ? q.z : 1.0 - q.z);
}

void main() {
    vec3 picture = vColor.rgb * texture(uTexture, FaceUv(vLocal, vLocalNormal)).rgb;
    outColor = vec4(Fogged(picture, vWorld), vColor.a);
}
)";

Vec3 HalfExtent(const MeshData& m) {
    // Starts slightly above zero because the screen shader divides by this value, and a flat mesh
    // has no extent along one axis. Taking absolute values measures from the origin, so a mesh
    // centred there spans the picture exactly once.
    Vec3 hi(1e-3f);
    for (const Vec3& p : m.positions) hi = glm::max(hi, glm::abs(p));
    return hi;
}

}  // namespace

// Coarse meshes follow the five full ones: sphere 1 becomes 5, capsule 2 becomes 6 and cylinder 3
// becomes 7. Any other index comes back unchanged.
int CoarseMeshIndex(int shape) { return shape >= 1 && shape <= 3 ? kShapeCount + shape - 1 : shape; }

int ShapeIndex(std::string_view shape) {
    for (int i = 0; i < kShapeCount; ++i)
        if (shape == kShapeNames[i]) return i;
    return 0;
}

void MeshPass::Surface::Locate() {
    // A name the linked program does not use gives -1, so one Surface layout serves both programs.
    auto at = [&](const char* name) { return program.Uniform(name); };
    viewProjection = at("uViewProjection");
    eye = at("uEye");
    fog = at("uFog");
    fogColor = at("uFogColor");
    ambient = at("uAmbient");
    brightness = at("uBrightness");
    dirCount = at("uDirCount");
    dirDirection = at("uDirDirection");
    dirColor = at("uDirColor");
    localCount = at("uLocalCount");
    localPositionRange = at("uLocalPositionRange");
    localColor = at("uLocalColor");
    localSpot = at("uLocalSpot");
    texture = at("uTexture");
    halfExtent = at("uHalfExtent");
}

std::optional<std::string> MeshPass::Init() {
    if (auto error = lit_.program.Build("lit surface", kVertex, kLitFragment)) return error;
    if (auto error = screen_.program.Build("screen surface", kVertex, kScreenFragment)) return error;
    lit_.Locate();
    screen_.Locate();

    for (int i = 0; i < kMeshCount; ++i) {
        // The reverse of CoarseMeshIndex: i = 5 gives name 1, the sphere, and i = 7 gives name 3,
        // the cylinder.
        const MeshData mesh = i < kShapeCount ? PrimitiveMesh(kShapeNames[i]) : CoarseMesh(kShapeNames[i - kShapeCount + 1]);
        Shape& s = shapes_[static_cast<size_t>(i)];
        std::vector<float> interleaved;
        interleaved.reserve(mesh.positions.size() * 6);
        // Each vertex becomes six floats, position then normal, which is the stride and the offset
        // of three floats given to the attributes below. Every position needs a normal at the same
        // index.
        for (size_t v = 0; v < mesh.positions.size(); ++v)
            for (const Vec3* p : {&mesh.positions[v], &mesh.normals[v]}) interleaved.insert(interleaved.end(), {p->x, p->y, p->z});
        s.indexCount = static_cast<GLsizei>(mesh.indices.size());
        s.halfExtent = HalfExtent(mesh);
        glBindVertexArray(s.vao.id);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices.id);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        // The vertex array records the index buffer binding, so this must happen while s.vao is
        // bound; Draw then binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices.id);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Divisor 1 advances these once per instance. Their pointers are left to
        // BindInstanceAttributes, since they depend on the range being drawn.
        for (GLuint a = 2; a <= 11; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    return std::nullopt;
}

void MeshPass::BindInstanceAttributes(uint32_t first) {
    // GL 3.3 has no base instance, so a draw of a later range points the
    // attributes further into the one buffer instead.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // With first = 512, every pointer starts 512 whole instances into the buffer, so the shader's
    // first instance reads element 512. The pointers are stored in the bound vertex array, so the
    // caller binds the shape's own before calling.
    const size_t base = first * sizeof(Instance);
    auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * sizeof(Vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + c * sizeof(Vec3)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    // The integer variant keeps the mask's bits intact; the plain call would convert it to float.
    glVertexAttribIPointer(10, 1, GL_UNSIGNED_INT, stride, at(offsetof(Instance, lights)));
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, glow)));
}

void MeshPass::Surface::Begin(const PassView& view, const LightSet& lights) const {
    // Uniforms a program does not use have location -1, which GL ignores.
    program.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(eye, 1, glm::value_ptr(view.eye));
    glUniform3f(fog, view.fog.start, view.fog.end, view.fog.enabled ? 1.f : 0.f);
    glUniform3f(fogColor, view.fog.color.r, view.fog.color.g, view.fog.color.b);
    glUniform3f(ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform1f(brightness, view.brightness);
    glUniform1i(dirCount, lights.directionalCount);
    glUniform3fv(dirDirection, LightSet::kMaxDirectional, glm::value_ptr(lights.directionalDirection[0]));
    glUniform3fv(dirColor, LightSet::kMaxDirectional, glm::value_ptr(lights.directionalColor[0]));
    glUniform1i(localCount, lights.localCount);
    // What every pixel would work out again per light, worked out here once: the
    // inverse of the squared range, and the cone's smoothstep from its cosine c to
    // a quarter of the way on to 1 as one multiply-add on the cosine toward the
    // pixel, t = dot(l, -direction / span) + c / span.
    std::array<Vec4, LightSet::kMaxLocal> positionRange{}, spot{};
    // localCount must not exceed kMaxLocal, the size of these arrays and of the shader's.
    for (int i = 0; i < lights.localCount; ++i) {
        const Vec4& p = lights.localPositionRange[i];
        // A range of 10 stores 0.01. At distance 5 the shader gets a falloff of 1 - 25 * 0.01 =
        // 0.75, squared to about 0.56, and at distance 10 it reaches 0. The floor avoids dividing
        // by a zero range.
        positionRange[static_cast<size_t>(i)] = Vec4(Vec3(p), 1.f / std::max(p.w * p.w, 1e-8f));
        const Vec4& cone = lights.localSpot[i];
        const float span = std::max(0.25f * (1.f - cone.w), 1e-4f);
        // The shader's t comes out as (cosine - c) / span. For c = 0.8 the span is 0.05, so t is 0
        // at cosine 0.8, 0.5 at 0.825 and 1 from 0.85 on. A point light with c = -2 has span 0.75,
        // and even cosine -1 gives 1.33, clamped to full light.
        spot[static_cast<size_t>(i)] = Vec4(-Vec3(cone) / span, -cone.w / span);
    }
    glUniform4fv(localPositionRange, LightSet::kMaxLocal, glm::value_ptr(positionRange[0]));
    glUniform3fv(localColor, LightSet::kMaxLocal, glm::value_ptr(lights.localColor[0]));
    glUniform4fv(localSpot, LightSet::kMaxLocal, glm::value_ptr(spot[0]));
    glUniform1i(texture, 0);
}

void MeshPass::Draw(const PassView& view, const LightSet& lights, const std::vector<Instance>& instances,
                    const std::vector<DrawItem>& items) {
    if (instances.empty() || items.empty()) return;
    // One upload serves all items, so each item's first and count must stay inside instances.
    Stream(GL_ARRAY_BUFFER, instances_.id, instances.size() * sizeof(Instance), instances.data());
    const Surface* current = nullptr;
    for (const DrawItem& item : items) {
        if (item.count == 0) continue;
        const Surface* surface = item.texture ? &screen_ : &lit_;
        // Begin sends every uniform again, so items of the same kind are best kept together.
        if (surface != current) {
            surface->Begin(view, lights);
            current = surface;
        }
        const Shape& s = shapes_[static_cast<size_t>(item.mesh)];
        glBindVertexArray(s.vao.id);
        if (item.texture) {
            // Set per item because it depends on the mesh. The screen program is current here, as
            // glUniform calls need, since a textured item selects it.
            glUniform3fv(screen_.halfExtent, 1, glm::value_ptr(s.halfExtent));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, item.texture);
        }
        // In batches, each handed to the driver at once: a software rasteriser then
        // fills pixels of one batch on its threads while this one prepares the next.
        for (uint32_t done = 0; done < item.count; done += kBatch) {
            BindInstanceAttributes(item.first + done);
            // The last batch takes what is left: 1200 instances go out as 512, 512 and 176.
            const uint32_t n = std::min(kBatch, item.count - done);
            glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
            glFlush();
        }
    }
    glBindVertexArray(0);
}

}  // namespace engine::gl
