#include "engine/nav/internal/NavRouteTable.h"

#include "engine/nav/internal/NavMeshRuntime.h"
#include "engine/nav/internal/NavParallel.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>

namespace engine {
namespace {

// Means "no island yet" or "no next step". It can't clash with a real index, since Build refuses
// meshes above kMaxPolys.
constexpr uint16_t kNone = 0xffff;

// The polygon graph: neighbours of polygon i are neighbour[offset[i] .. offset[i + 1]).
struct Graph {
    std::vector<int> offset;
    std::vector<uint16_t> neighbour;
    // Runs parallel to neighbour: cost[e] is the length of the step to neighbour[e].
    std::vector<float> cost;
};

// Squared distance from a point to a box, zero inside it. On each axis at most one side is
// positive: p 5 against 1..3 gives max(-4, 0, 2) = 2.
float DistanceSq(const Vec3& p, const Vec3& lo, const Vec3& hi) {
    const Vec3 d = glm::max(glm::max(lo - p, Vec3(0.f)), p - hi);
    return glm::dot(d, d);
}

}  // namespace

void NavRouteTable::Clear() {
    mesh_ = nullptr;
    count_ = 0;
    tileBase_.clear();
    refs_.clear();
    next_.clear();
    component_.clear();
    boundsMin_.clear();
    boundsMax_.clear();
}

// Adds the polygon's number within its tile to the tile's base: with tiles of 10 and 7 polygons,
// polygon 3 of the second is 13. Gives -1 for a null reference or a tile that held no data at
// Build.
int NavRouteTable::IndexOf(dtPolyRef ref) const {
    if (!ref || !mesh_) return -1;
    unsigned int salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    if (tile >= tileBase_.size() || tileBase_[tile] < 0) return -1;
    return tileBase_[tile] + static_cast<int>(poly);
}

bool NavRouteTable::Build(const dtNavMesh& mesh, int threads) {
    Clear();
    // Set before the links are read, because IndexOf needs both the mesh and the finished tile
    // bases to resolve them.
    mesh_ = &mesh;
    int n = 0;
    tileBase_.assign(static_cast<size_t>(mesh.getMaxTiles()), -1);
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) {
            tileBase_[static_cast<size_t>(i)] = n;
            n += tile->header->polyCount;
        }
    if (n == 0 || n > kMaxPolys) {
        Clear();
        return false;
    }

    // Polygons: references, centres, bounds; links: the centre-to-centre
    // distance through the middle of the shared edge.
    refs_.resize(static_cast<size_t>(n));
    boundsMin_.resize(static_cast<size_t>(n));
    boundsMax_.resize(static_cast<size_t>(n));
    std::vector<Vec3> centre(static_cast<size_t>(n));
    Graph g;
    g.offset.reserve(static_cast<size_t>(n) + 1);
    // Links wait here until every centre is known, as a link may lead to a polygon in a tile not
    // yet visited.
    struct Link {
        int to;
        Vec3 mid;
    };
    std::vector<std::vector<Link>> links(static_cast<size_t>(n));
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int j = 0; j < tile->header->polyCount; ++j) {
            const int index = tileBase_[static_cast<size_t>(i)] + j;
            const dtPoly& poly = tile->polys[j];
            refs_[static_cast<size_t>(index)] = base | static_cast<dtPolyRef>(j);
            Vec3 sum(0.f), lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (int k = 0; k < poly.vertCount; ++k) {
                const Vec3 v = ToVec3(&tile->verts[3 * poly.verts[k]]);
                sum += v;
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            centre[static_cast<size_t>(index)] = sum / static_cast<float>(std::max<int>(poly.vertCount, 1));
            boundsMin_[static_cast<size_t>(index)] = lo;
            boundsMax_[static_cast<size_t>(index)] = hi;
            for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                const dtLink& link = tile->links[k];
                const Vec3 a = ToVec3(&tile->verts[3 * poly.verts[link.edge]]);
                // The modulo closes the outline: edge 5 of a six-sided polygon runs from vertex 5
                // back to vertex 0.
                const Vec3 b = ToVec3(&tile->verts[3 * poly.verts[(link.edge + 1) % poly.vertCount]]);
                // Across a tile border a link covers only part of the edge.
                const float t0 = link.side == 0xff ? 0.f : static_cast<float>(link.bmin) / 255.f;
                // Side 0xff marks a link within the tile, which spans the whole edge, so its
                // middle is at 0.5. A border link with bmin 0 and bmax 51 spans 0 to 0.2 and
                // crosses at 0.1.
                const float t1 = link.side == 0xff ? 1.f : static_cast<float>(link.bmax) / 255.f;
                const int to = IndexOf(link.ref);
                if (to >= 0) links[static_cast<size_t>(index)].push_back({to, a + (b - a) * ((t0 + t1) * 0.5f)});
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        g.offset.push_back(static_cast<int>(g.neighbour.size()));
        for (const Link& l : links[static_cast<size_t>(i)]) {
            g.neighbour.push_back(static_cast<uint16_t>(l.to));
            g.cost.push_back(Distance(centre[static_cast<size_t>(i)], l.mid) +
                             Distance(l.mid, centre[static_cast<size_t>(l.to)]));
        }
    }
    // One closing entry, so offset[i + 1] also exists for the last polygon.
    g.offset.push_back(static_cast<int>(g.neighbour.size()));

    // Islands, so a route to an unreachable target knows at once it has none.
    component_.assign(static_cast<size_t>(n), kNone);
    std::vector<int> stack;
    uint16_t islands = 0;
    for (int i = 0; i < n; ++i) {
        if (component_[static_cast<size_t>(i)] != kNone) continue;
        // Labelled when pushed, not when popped, so no polygon enters the stack twice.
        component_[static_cast<size_t>(i)] = islands;
        stack.push_back(i);
        while (!stack.empty()) {
            const int u = stack.back();
            stack.pop_back();
            for (int e = g.offset[static_cast<size_t>(u)]; e < g.offset[static_cast<size_t>(u) + 1]; ++e)
                if (uint16_t& c = component_[g.neighbour[static_cast<size_t>(e)]]; c == kNone) {
                    c = islands;
                    stack.push_back(g.neighbour[static_cast<size_t>(e)]);
                }
        }
        ++islands;
    }

    // One search from every target: links are the same both ways, so the
    // tree of shortest routes into the target gives each polygon its next step.
    next_.assign(static_cast<size_t>(n) * static_cast<size_t>(n), kNone);
    const int workers = NavThreads(threads);
    struct Scratch {
        std::vector<float> dist;
        std::vector<uint64_t> heap;  // distance bits over polygon index: ordered as the distances
    };
    std::vector<Scratch> scratch(static_cast<size_t>(workers));
    // Each job writes only its target's row and its worker's scratch, and the graph is only read,
    // so no locks are needed.
    RunParallel(n, workers, [&](int target, int worker) {
        Scratch& s = scratch[static_cast<size_t>(worker)];
        s.dist.assign(static_cast<size_t>(n), std::numeric_limits<float>::max());
        s.heap.clear();
        uint16_t* row = &next_[static_cast<size_t>(target) * static_cast<size_t>(n)];
        // Non-negative floats order like their bit patterns, so one integer compare serves.
        auto key = [](float d, int node) { return (uint64_t{std::bit_cast<uint32_t>(d)} << 32) | uint32_t(node); };
        // The standard heap keeps the largest on top; comparing with greater puts the nearest
        // polygon there instead.
        const auto later = std::greater<uint64_t>();
        s.dist[static_cast<size_t>(target)] = 0.f;
        row[target] = static_cast<uint16_t>(target);
        s.heap.push_back(key(0.f, target));
        while (!s.heap.empty()) {
            std::pop_heap(s.heap.begin(), s.heap.end(), later);
            const uint64_t top = s.heap.back();
            s.heap.pop_back();
            const int u = static_cast<int>(top & 0xffffffffu);
            const float d = std::bit_cast<float>(static_cast<uint32_t>(top >> 32));
            // Entries are never updated in place. A polygon pushed at 5 and later at 3 is expanded
            // at 3, and the leftover 5 is dropped here.
            if (d > s.dist[static_cast<size_t>(u)]) continue;
            for (int e = g.offset[static_cast<size_t>(u)]; e < g.offset[static_cast<size_t>(u) + 1]; ++e) {
                const int v = g.neighbour[static_cast<size_t>(e)];
                const float nd = d + g.cost[static_cast<size_t>(e)];
                if (nd < s.dist[static_cast<size_t>(v)]) {
                    s.dist[static_cast<size_t>(v)] = nd;
                    // The search spreads outwards from the target, so u is one step closer to it.
                    // For a chain 2-4-7 with target 7, row[4] is 7 and row[2] is 4.
                    row[v] = static_cast<uint16_t>(u);
                    s.heap.push_back(key(nd, v));
                    std::push_heap(s.heap.begin(), s.heap.end(), later);
                }
            }
        }
    });
    // Set last, so ready() stays false until the table is complete.
    count_ = n;
    return true;
}

NavRouteTable::Result NavRouteTable::Route(const dtNavMeshQuery& query, dtPolyRef start, dtPolyRef target,
                                           const Vec3& targetPosition, dtPolyRef* out, int maxPolys) const {
    Result r;
    const int from = IndexOf(start);
    int to = IndexOf(target);
    // Nothing is written to out on this path, and count stays 0.
    if (from < 0 || to < 0 || from >= count_ || to >= count_ || maxPolys <= 0) return r;
    r.reached = component_[static_cast<size_t>(from)] == component_[static_cast<size_t>(to)];
    if (!r.reached) {
        // Apart: head for the polygon of this island nearest to the target.
        float best = std::numeric_limits<float>::max();
        // If no closest point can be found, the route is just the start polygon.
        to = from;
        for (int i = 0; i < count_; ++i) {
            // The box test comes first to spare the costlier Detour query for polygons that lie
            // too far off; both sides are squared distances.
            if (component_[static_cast<size_t>(i)] != component_[static_cast<size_t>(from)] ||
                DistanceSq(targetPosition, boundsMin_[static_cast<size_t>(i)], boundsMax_[static_cast<size_t>(i)]) >= best)
                continue;
            float closest[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs_[static_cast<size_t>(i)], &targetPosition.x, closest,
                                                        nullptr)))
                continue;
            const Vec3 d = ToVec3(closest) - targetPosition;
            if (const float dsq = glm::dot(d, d); dsq < best) {
                best = dsq;
                to = i;
            }
        }
    }
    // By now to lies on the island of from, so the entries followed below are all set and lead to
    // it.
    const uint16_t* row = &next_[static_cast<size_t>(to) * static_cast<size_t>(count_)];
    int at = from;
    out[r.count++] = refs_[static_cast<size_t>(at)];
    while (at != to && r.count < maxPolys) {
        at = row[at];
        out[r.count++] = refs_[static_cast<size_t>(at)];
    }
    // With maxPolys 3 and a route of five polygons, the first three are written and this is true;
    // reached still tells only whether the islands match.
    r.truncated = at != to;
    return r;
}

}  // namespace engine
