/*
 * Generates box, plane, sphere, capsule and cylinder meshes as positions, normals and triangle
 * indices. Callers either build one at a chosen detail or borrow a shared copy at the default
 * detail. All the shapes wind their triangles the same way: for corners a, b, c, the cross product
 * (b - a) × (c - a) points out of the surface, so new geometry must keep that order.
 */
#include "engine/core/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Enough for smooth shading at arm's length; software GL shades every vertex.
constexpr int kSegments = 16;  // around the Y axis
constexpr int kRings = 8;      // pole to pole on a sphere

// Corners go around the edge so that (b - a) × (c - a) points along n. Vertices are not shared
// between quads, which keeps the normals flat and the edges hard.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (Vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    // Each face: its normal, then two axes spanning it so that (u × v) = n.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // Scaling all three vectors by 0.5 puts the face centre half a unit out and its corners half a
    // unit to each side, giving a unit cube with 24 vertices.
    for (const auto& f : faces) {
        const Vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, f[0]);
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    AddQuad(m, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0});
    return m;
}

// A sphere of radius r whose two hemispheres sit apart by `stretch` along Y:
// stretch 0 is a sphere, 1 with r 0.5 the capsule.
MeshData Rounded(float r, float stretch, int segments, int ringCount) {
    MeshData m;
    // An odd count is rounded up, so 5 becomes 6 and row 3 is exactly the equator.
    const int rings = ringCount + (ringCount % 2);  // even, so the equator splits the halves
    for (int i = 0; i <= rings; ++i) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / rings;  // 0 at the top
        const float y = std::cos(phi), s = std::sin(phi);
        // The upper half rises by stretch/2, the lower half sinks; the seam repeats the equator.
        const int copies = (stretch > 0.f && i == rings / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // The first equator copy rises with the upper half and the second sinks with the
            // lower. For the capsule they lie at y 0.5 and -0.5, the band between them forms the
            // straight side, and the poles reach 1 and -1.
            const float offset = (i < rings / 2 || (i == rings / 2 && copy == 0)) ? stretch * 0.5f : -stretch * 0.5f;
            // Runs to segments inclusive, so the last column repeats the first one's position and
            // closes the ring without wrapping indices.
            for (int j = 0; j <= segments; ++j) {
                const float theta = 2.f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
                const Vec3 n{s * std::sin(theta), y, s * std::cos(theta)};
                m.positions.push_back(n * r + Vec3{0, offset, 0});
                m.normals.push_back(n);
            }
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    // Counted from the vertices because a stretched shape has one extra row. With 16 segments and
    // 8 rings the stride is 17: a sphere has 9 rows and 153 vertices, a capsule 10 rows and 170.
    const auto rows = static_cast<uint32_t>(m.positions.size() / stride);
    for (uint32_t i = 0; i + 1 < rows; ++i)
        for (uint32_t j = 0; j + 1 < stride; ++j) {
            // Here b lies directly below a. In the pole rows one triangle of each pair shrinks to
            // practically no area, which leaves no gap.
            const uint32_t a = i * stride + j, b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

MeshData Cylinder(int segments) {
    MeshData m;
    const float r = 0.5f, h = 1.f;
    // Each segment adds a side quad and one triangle per cap, 10 vertices and 12 indices in all.
    // Rim points are repeated because the side needs radial normals and the caps vertical ones.
    for (int j = 0; j < segments; ++j) {
        const float t0 = 2.f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
        const float t1 = 2.f * std::numbers::pi_v<float> * static_cast<float>(j + 1) / segments;
        const Vec3 d0{std::sin(t0), 0, std::cos(t0)}, d1{std::sin(t1), 0, std::cos(t1)};
        const auto base = static_cast<uint32_t>(m.positions.size());
        for (Vec3 p : {d0 * r + Vec3{0, -h, 0}, d1 * r + Vec3{0, -h, 0}, d1 * r + Vec3{0, h, 0}, d0 * r + Vec3{0, h, 0}})
            m.positions.push_back(p);
        for (Vec3 n : {d0, d1, d1, d0}) m.normals.push_back(n);
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        for (float side : {1.f, -1.f}) {  // caps as fans of separate triangles
            const auto c = static_cast<uint32_t>(m.positions.size());
            const Vec3 n{0, side, 0};
            m.positions.insert(m.positions.end(), {Vec3{0, side * h, 0}, d0 * r + n * h, d1 * r + n * h});
            m.normals.insert(m.normals.end(), {n, n, n});
            // Seen from below, d0 to d1 runs the other way round, so the bottom cap swaps them to
            // keep facing outward.
            if (side > 0) m.indices.insert(m.indices.end(), {c, c + 1, c + 2});
            else m.indices.insert(m.indices.end(), {c, c + 2, c + 1});
        }
    }
    return m;
}

}  // namespace

MeshData BuildPrimitiveMesh(std::string_view shape, int segments, int rings) {
    // Fewer than 3 segments would enclose no volume, and 2 rings are the least that give a row
    // between the poles. The box and the plane ignore both values.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    if (shape == "sphere") return Rounded(0.5f, 0.f, segments, rings);
    if (shape == "capsule") return Rounded(0.5f, 1.f, segments, rings);
    if (shape == "cylinder") return Cylinder(segments);
    if (shape == "plane") return Plane();
    // An unknown shape name also gets the box.
    return Box();
}

const MeshData& PrimitiveMesh(std::string_view shape) {
    // The first call builds all five meshes, whichever shape it asks for. Later calls reuse them,
    // and the returned reference stays valid until the statics are destroyed at program exit.
    static const MeshData box = Box(), sphere = BuildPrimitiveMesh("sphere", kSegments, kRings),
                          capsule = BuildPrimitiveMesh("capsule", kSegments, kRings),
                          cylinder = BuildPrimitiveMesh("cylinder", kSegments, kRings), plane = Plane();
    if (shape == "sphere") return sphere;
    if (shape == "capsule") return capsule;
    if (shape == "cylinder") return cylinder;
    if (shape == "plane") return plane;
    return box;
}

}  // namespace engine
