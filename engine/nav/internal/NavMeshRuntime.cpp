/*
 * Owns the loaded Detour mesh and answers path, ray and nearest-point queries on it. Load copies
 * the blob's tiles into a new mesh, then sets up the query and the route table; CalculatePath
 * chains Nearest, FindPath and Corners. Searches share the buffers polys_ and straight_, so a
 * polygon path must be used before the next search. Block and Unblock close and reopen polygons by
 * flag, and PolysUnder finds the ones that belong to an obstacle.
 */
#include "engine/nav/internal/NavMeshRuntime.h"

#include "engine/nav/internal/NavObstacleVolume.h"
#include "engine/nav/internal/NavPolyFlags.h"

#include <DetourAlloc.h>

#include <cstring>

namespace engine {
namespace {
// Enough search nodes for a path across a large house without running dry.
constexpr int kSearchNodes = 4096;
}  // namespace

NavMeshRuntime::NavMeshRuntime()
    : polys_(std::make_unique<dtPolyRef[]>(kMaxPathPolys)), straight_(std::make_unique<float[]>(3 * kMaxPathPolys)) {
    // A polygon passes only with the walk flag set and the blocked flag clear, so blocking need
    // not touch the walk flag.
    filter_.setIncludeFlags(kNavPolyWalk);
    filter_.setExcludeFlags(kNavPolyBlocked);
}

NavMeshRuntime::~NavMeshRuntime() { Clear(); }

// The query points into the mesh, so it is freed first. Both free functions accept null, which
// lets Load call this at any stage of a failure. Polygon references taken before it no longer mean
// anything.
void NavMeshRuntime::Clear() {
    routes_.Clear();
    blocks_.clear();
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

Result<void> NavMeshRuntime::Load(const NavMeshBlob& blob, int threads) {
    Clear();
    if (blob.empty()) return {};
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    std::memcpy(params.orig, blob.origin, sizeof params.orig);
    params.tileWidth = params.tileHeight = blob.tileWidth;
    params.maxTiles = blob.maxTiles;
    params.maxPolys = blob.maxPolysPerTile;
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        Clear();
        return Error{"could not set up the walkable mesh"};
    }
    for (const NavMeshBlob::Tile& tile : blob.tiles) {
        const int size = static_cast<int>(tile.data.size());
        // The mesh writes links into the tile's memory and, with DT_TILE_FREE_DATA, releases it
        // through dtFree. It therefore needs its own copy from Detour's allocator. Ownership
        // passes only when addTile succeeds, hence the dtFree on failure.
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        std::memcpy(data, tile.data.data(), tile.data.size());
        if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            Clear();
            return Error{"tile " + std::to_string(tile.x) + "," + std::to_string(tile.z) + " does not fit the mesh"};
        }
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kSearchNodes))) {
        Clear();
        return Error{"could not set up the path search"};
    }
    routes_.Build(*mesh_, threads);
    return {};
}

int NavMeshRuntime::polygonCount() const {
    if (!mesh_) return 0;
    // The const reference picks the public getTile; the overload for a non-const mesh is private
    // to Detour.
    const dtNavMesh& mesh = *mesh_;
    int n = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) n += tile->header->polyCount;
    return n;
}

NavPoint NavMeshRuntime::Nearest(const Vec3& point) const {
    return Nearest(point, Vec3(kSearchHalfWidth, kSearchHalfHeight, kSearchHalfWidth));
}

NavPoint NavMeshRuntime::Nearest(const Vec3& point, const Vec3& halfExtents) const {
    NavPoint out;
    if (!query_) return out;
    float nearest[3];
    // Detour reports success with a zero polygon when nothing lies in the box, so both are
    // checked. Blocked polygons are filtered out, so a point above one lands on open ground nearby
    // or nowhere.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter_, &out.poly, nearest)) || !out.poly)
        return {};
    out.position = ToVec3(nearest);
    return out;
}

// The returned polys point into polys_, which Raycast overwrites too. An invalid start or target
// gives the default PathInvalid.
NavPolyPath NavMeshRuntime::FindPath(const NavPoint& start, const NavPoint& target) const {
    NavPolyPath out;
    if (!query_ || !start || !target) return out;
    dtPolyRef* polys = polys_.get();
    bool reachable = false;
    // The table knows nothing of blocked polygons: while any are, search.
    if (routes_.ready() && blocks_.empty()) {
        const NavRouteTable::Result r =
            routes_.Route(*query_, start.poly, target.poly, target.position, polys, kMaxPathPolys);
        out.count = r.count;
        out.truncated = r.truncated;
        reachable = r.reached;
    } else {
        const dtStatus status = query_->findPath(start.poly, target.poly, &start.position.x, &target.position.x,
                                                 &filter_, polys, &out.count, kMaxPathPolys);
        if (dtStatusFailed(status)) out.count = 0;
        // Either the buffer filled up or the search ran out of nodes; the polygons found so far
        // are still returned.
        out.truncated = dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || dtStatusDetail(status, DT_OUT_OF_NODES);
        reachable = out.count > 0 && polys[out.count - 1] == target.poly;
    }
    if (out.count == 0) return {};
    out.polys = polys;
    out.status = reachable ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    if (polys[out.count - 1] == target.poly) {
        out.end = target.position;
    } else {
        // Short of the target (apart, or cut off by length): end on the last
        // polygon, as near to the target as it gets.
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[out.count - 1], &target.position.x, closest, nullptr)))
            std::memcpy(closest, &start.position.x, sizeof closest);
        out.end = ToVec3(closest);
    }
    return out;
}

void NavMeshRuntime::Corners(const Vec3& start, const Vec3& end, const dtPolyRef* polys, int count,
                             NavMeshPath& out) const {
    out.corners.clear();
    int n = 0;
    if (!query_ || count <= 0 ||
        dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, straight_.get(), nullptr, nullptr, &n,
                                                kMaxPathPolys)))
        return;
    for (int i = 0; i < n; ++i) out.corners.push_back(ToVec3(&straight_[3 * static_cast<size_t>(i)]));
}

// Points off the mesh need no check here: they make FindPath return PathInvalid. A partial path
// counts as success, so callers must read path.status to tell it from a full one.
bool NavMeshRuntime::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const {
    path.Clear();
    const NavPoint start = Nearest(from), target = Nearest(to);
    const NavPolyPath found = FindPath(start, target);
    if (found.status == NavMeshPathStatus::PathInvalid) return false;
    Corners(start.position, found.end, found.polys, found.count, path);
    path.status = found.status;
    return true;
}

// With no mesh near from, the ray counts as stopped at once and from comes back. Blocked polygons
// stop it like walls. t is the fraction of the way from the snapped start to to: from x = 0 to x =
// 10, t = 0.25 gives 2.5.
std::optional<Vec3> NavMeshRuntime::Raycast(const Vec3& from, const Vec3& to) const {
    const NavPoint start = Nearest(from);
    if (!start) return from;
    float t = 0.f, normal[3];
    int visited = 0;
    if (dtStatusFailed(query_->raycast(start.poly, &start.position.x, &to.x, &filter_, &t, normal, polys_.get(),
                                       &visited, kMaxPathPolys)))
        return start.position;
    if (t >= 1.f) return std::nullopt;  // no wall before the end (Detour says FLT_MAX)
    return start.position + (to - start.position) * t;
}

}  // namespace engine

namespace engine {

std::vector<dtPolyRef> NavMeshRuntime::PolysUnder(const NavObstacleVolume& volume) const {
    std::vector<dtPolyRef> out;
    if (!query_ || volume.corners() < 3) return out;
    Vec3 lo(volume.outline[0], volume.yMin, volume.outline[2]), hi(lo.x, volume.yMax, lo.z);
    for (int i = 1; i < volume.corners(); ++i) {
        // Only x and z grow here; passing lo.y back in keeps the height that came from yMin.
        lo = glm::min(lo, Vec3(volume.outline[3 * i], lo.y, volume.outline[3 * i + 2]));
        hi = glm::max(hi, Vec3(volume.outline[3 * i], hi.y, volume.outline[3 * i + 2]));
    }
    const Vec3 middle = (lo + hi) * 0.5f, halfExtents = (hi - lo) * 0.5f;
    dtQueryFilter any;  // blocked or not
    any.setIncludeFlags(0xffff);
    any.setExcludeFlags(0);
    constexpr int kMaxFound = 256;
    dtPolyRef found[kMaxFound];
    int count = 0;
    query_->queryPolygons(&middle.x, &halfExtents.x, &any, found, &count, kMaxFound);
    for (int i = 0; i < count; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // The box query also returns plain floor around the obstacle; the area id drops it.
        if (dtStatusFailed(mesh_->getTileAndPolyByRef(found[i], &tile, &poly)) ||
            poly->getArea() != kNavAreaObstacle || poly->vertCount == 0)
            continue;
        // The box is looser than a turned outline and may catch a neighbouring obstacle's
        // polygons, so the middle is tested against the outline itself. bvQuantFactor is one over
        // the cell size: 8 gives a margin of 0.125 m.
        Vec3 centroid(0.f);
        for (int v = 0; v < poly->vertCount; ++v) centroid += ToVec3(&tile->verts[3 * poly->verts[v]]);
        centroid /= static_cast<float>(poly->vertCount);
        // A cell's slack: the outline was traced on the voxel grid.
        if (volume.Contains(centroid, tile->header->bvQuantFactor > 0.f ? 1.f / tile->header->bvQuantFactor : 0.f))
            out.push_back(found[i]);
    }
    return out;
}

void NavMeshRuntime::Block(dtPolyRef poly) {
    // A new entry starts at 0, so only the first holder sets the flag. With two holders the count
    // goes 1, 2, and back through 1 to 0, where Unblock clears it.
    if (++blocks_[poly] != 1) return;
    unsigned short flags = 0;
    if (dtStatusSucceed(mesh_->getPolyFlags(poly, &flags))) mesh_->setPolyFlags(poly, flags | kNavPolyBlocked);
}

void NavMeshRuntime::Unblock(dtPolyRef poly) {
    const auto it = blocks_.find(poly);
    if (it == blocks_.end() || --it->second > 0) return;
    // The entry must go, not just reach 0: FindPath returns to the route table only when blocks_
    // is empty, and blocked() tests for presence.
    blocks_.erase(it);
    unsigned short flags = 0;
    if (dtStatusSucceed(mesh_->getPolyFlags(poly, &flags)))
        mesh_->setPolyFlags(poly, static_cast<unsigned short>(flags & ~kNavPolyBlocked));
}

}  // namespace engine
