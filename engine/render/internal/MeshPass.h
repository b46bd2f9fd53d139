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

struct Instance {
    Mat4 model;
    Vec3 normal[3];  // columns of the inverse transpose of the model's 3 × 3 part
    Color color;
};

struct DrawItem {
    int shape = 0;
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

struct PassView {
    Mat4 viewProjection{1.f};
    Vec3 eye{0.f};
    Color ambient{0.f};
    Fog fog;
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

    Program program_;
    std::array<Shape, kShapeCount> shapes_;
    Buffer instances_;
    struct {
        GLint viewProjection, eye, ambient, fog, fogColor;
        GLint dirCount, dirDirection, dirColor, localCount, localPositionRange, localColor, localSpot;
        GLint textured, texture, halfExtent;
    } u_{};
};

}  // namespace engine::gl
