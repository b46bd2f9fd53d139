#pragma once
// Draws the primitive shapes, instanced: every shape's unit mesh is uploaded once,
// the per-object matrices and colours of a pass go up in one buffer, and each
// shape then costs one draw call however many objects carry it.
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/GlProgram.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::gl {

inline constexpr int kShapeCount = 5;
// Box, sphere, capsule, cylinder, plane; an unknown shape draws as the box.
int ShapeIndex(std::string_view shape);
// Every shape at full detail, then the round ones coarse (see CoarseMesh).
inline constexpr int kMeshCount = kShapeCount + 3;
// The coarse mesh of a shape (the box and the plane have only one).
int CoarseMeshIndex(int shape);

struct Instance {
    Mat4 model;
    Vec3 normal[3];  // columns of the inverse transpose of the model's 3 × 3 part
    Color color;
    uint32_t lights = 0;  // bit i: local light i of the pass can reach this object
    float glow = 0.f;     // light of its own, added to the room's
};

struct DrawItem {
    int mesh = 0;
    uint32_t first = 0;  // into the pass's instances
    uint32_t count = 0;
    GLuint texture = 0;  // 0: plain colour
};

struct LightSet {
    static constexpr int kMaxDirectional = 4;
    static constexpr int kMaxLocal = 8;  // point and spot lights nearest the eye
    int directionalCount = 0;
    Vec3 directionalDirection[kMaxDirectional];
    Vec3 directionalColor[kMaxDirectional];  // intensity included
    int localCount = 0;
    Vec4 localPositionRange[kMaxLocal];
    Vec3 localColor[kMaxLocal];
    Vec4 localSpot[kMaxLocal];  // direction, cosine of the half cone; w < -1 for a point light
};

// Shared by the programs that draw in the world: linear fog by distance from
// the eye, then the player's brightness as a gamma (a program that never sets
// it reads 0, taken as 1).
#define OLDHOUSE_FOG_GLSL \
    "uniform vec3 uEye;\n" \
    "uniform vec3 uFog;\n" /* start, end, on (0 or 1) */ \
    "uniform vec3 uFogColor;\n" \
    "uniform float uBrightness;\n" \
    "vec3 Brightened(vec3 c) {\n" \
    "    float b = uBrightness > 0.0 ? uBrightness : 1.0;\n" \
    "    return pow(max(c, vec3(0.0)), vec3(1.0 / b));\n" \
    "}\n" \
    "vec3 Fogged(vec3 c, vec3 world) {\n" \
    "    if (uFog.z < 0.5) return Brightened(c);\n" \
    "    return Brightened(mix(uFogColor, c, clamp((uFog.y - length(world - uEye)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0)));\n" \
    "}\n"

struct PassView {
    Mat4 viewProjection{1.f};
    Vec3 eye{0.f};
    Color ambient{0.f};
    Fog fog;
    float brightness = 1.f;
};

class MeshPass {
public:
    std::optional<std::string> Init();
    void Draw(const PassView& view, const LightSet& lights, const std::vector<Instance>& instances,
              const std::vector<DrawItem>& items);

private:
    struct Shape {
        VertexArray vao;
        Buffer vertices, indices;
        GLsizei indexCount = 0;
        Vec3 halfExtent{0.5f};
    };
    void BindInstanceAttributes(uint32_t first);

    // Lit surfaces, and monitor screens that show a picture unlit; two programs so
    // that neither pays for the other's work on every pixel.
    struct Surface {
        Program program;
        GLint viewProjection = -1, eye = -1, fog = -1, fogColor = -1, ambient = -1, brightness = -1;
        GLint dirCount = -1, dirDirection = -1, dirColor = -1;
        GLint localCount = -1, localPositionRange = -1, localColor = -1, localSpot = -1;
        GLint texture = -1, halfExtent = -1;
        void Locate();
        void Begin(const PassView& view, const LightSet& lights) const;
    };
    Surface lit_, screen_;
    std::array<Shape, kMeshCount> shapes_;
    Buffer instances_;
};

}  // namespace engine::gl
