#include "engine/render/internal/CoarseMesh.h"

#include <cmath>
#include <numbers>

namespace engine::gl {
namespace {

constexpr int kSegments = 10;
constexpr int kRings = 6;  // even, so a capsule's halves split at the equator
constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Radius 0.5; the two hemispheres sit `stretch` apart along Y (0: a sphere, 1: the capsule).
MeshData Rounded(float stretch) {
    MeshData m;
    const float r = 0.5f;
    for (int i = 0; i <= kRings; ++i) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / kRings;
        const int copies = (stretch > 0.f && i == kRings / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const bool upper = i < kRings / 2 || (i == kRings / 2 && copy == 0);
            const float offset = (upper ? 0.5f : -0.5f) * stretch;
            for (int j = 0; j <= kSegments; ++j) {
                const float theta = kTau * static_cast<float>(j) / kSegments;
                const Vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
                m.positions.push_back(n * r + Vec3{0, offset, 0});
                m.normals.push_back(n);
            }
        }
    }
    const uint32_t stride = kSegments + 1;
    const auto rows = static_cast<uint32_t>(m.positions.size() / stride);
    for (uint32_t i = 0; i + 1 < rows; ++i)
        for (uint32_t j = 0; j < kSegments; ++j) {
            const uint32_t a = i * stride + j, b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

// Radius 0.5, height 2.
MeshData Cylinder() {
    MeshData m;
    const float r = 0.5f, h = 1.f;
    for (int j = 0; j < kSegments; ++j) {
        const float t0 = kTau * static_cast<float>(j) / kSegments, t1 = kTau * static_cast<float>(j + 1) / kSegments;
        const Vec3 d0{std::sin(t0), 0, std::cos(t0)}, d1{std::sin(t1), 0, std::cos(t1)};
        const auto base = static_cast<uint32_t>(m.positions.size());
        for (Vec3 p : {d0 * r - Vec3{0, h, 0}, d1 * r - Vec3{0, h, 0}, d1 * r + Vec3{0, h, 0}, d0 * r + Vec3{0, h, 0}})
            m.positions.push_back(p);
        for (Vec3 n : {d0, d1, d1, d0}) m.normals.push_back(n);
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        for (float side : {1.f, -1.f}) {
            const auto c = static_cast<uint32_t>(m.positions.size());
            const Vec3 n{0, side, 0};
            m.positions.insert(m.positions.end(), {n * h, d0 * r + n * h, d1 * r + n * h});
            m.normals.insert(m.normals.end(), {n, n, n});
            if (side > 0) m.indices.insert(m.indices.end(), {c, c + 1, c + 2});
            else m.indices.insert(m.indices.end(), {c, c + 2, c + 1});
        }
    }
    return m;
}

}  // namespace

MeshData CoarseMesh(std::string_view shape) {
    if (shape == "sphere") return Rounded(0.f);
    if (shape == "capsule") return Rounded(1.f);
    if (shape == "cylinder") return Cylinder();
    return PrimitiveMesh(shape);
}

}  // namespace engine::gl
