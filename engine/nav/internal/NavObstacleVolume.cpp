#include "engine/nav/internal/NavObstacleVolume.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise convex hull (x, z as x, y), collinear points dropped.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 1e-9f) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 1e-9f) --k;
        h[k++] = p[i];
    }
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// Moves each corner of a counter-clockwise convex polygon out by r along both
// edges' normals (square corners: a little more than the agent needs).
std::vector<Vec2> Widened(const std::vector<Vec2>& h, float r) {
    const size_t n = h.size();
    if (n < 3) return h;
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = glm::normalize(h[i] - h[(i + n - 1) % n]);
        const Vec2 next = glm::normalize(h[(i + 1) % n] - h[i]);
        const Vec2 nPrev(prev.y, -prev.x), nNext(next.y, -next.x);  // outward
        const Vec2 bisector = glm::normalize(nPrev + nNext);
        // The miter, capped so a sharp corner does not reach far out.
        const float reach = r / std::max(glm::dot(bisector, nPrev), 0.5f);
        out[i] = h[i] + bisector * reach;
    }
    return out;
}

}  // namespace

NavObstacleVolume ObstacleVolume(const NavMeshObstacle& obstacle, const NavSettings& settings) {
    const Mat4 toWorld = obstacle.transform().localToWorld();
    const Vec3 half = obstacle.size * 0.5f;
    NavObstacleVolume v;
    std::vector<Vec2> footprint;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = obstacle.center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                  i & 4 ? half.z : -half.z);
        const Vec3 w = Vec3(toWorld * Vec4(local, 1.f));
        footprint.emplace_back(w.x, w.z);
        v.yMin = i == 0 ? w.y : std::min(v.yMin, w.y);
        v.yMax = i == 0 ? w.y : std::max(v.yMax, w.y);
    }
    v.yMin -= settings.agentClimb;
    for (const Vec2& c : Widened(Hull(std::move(footprint)), settings.agentRadius))
        v.outline.insert(v.outline.end(), {c.x, 0.f, c.y});
    return v;
}

bool NavObstacleVolume::Contains(const Vec3& p, float margin) const {
    if (p.y < yMin - margin || p.y > yMax + margin) return false;
    const int n = corners();
    if (n < 3) return false;
    for (int i = 0; i < n; ++i) {
        const Vec2 a(outline[3 * i], outline[3 * i + 2]);
        const int j = (i + 1) % n;
        const Vec2 e = glm::normalize(Vec2(outline[3 * j], outline[3 * j + 2]) - a);
        // Outside when beyond any edge (counter-clockwise: outward is to the right).
        if (e.x * (p.z - a.y) - e.y * (p.x - a.x) < -margin) return false;
    }
    return true;
}

}  // namespace engine
