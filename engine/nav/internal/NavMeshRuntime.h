#pragma once
// The loaded Detour mesh and its one query object, shared by the navigation
// system and its agents (all on the main thread).
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/internal/NavMeshBlob.h"
#include "engine/nav/internal/NavRouteTable.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct NavObstacleVolume;

// Where a point lands on the mesh.
struct NavPoint {
    dtPolyRef poly = 0;
    Vec3 position{0.f};
    explicit operator bool() const { return poly != 0; }
};

// The outcome of a path search, in polygons.
// Valid until the next search.
struct NavPolyPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    Vec3 end{0.f};                  // the target, or the reachable point nearest to it
    const dtPolyRef* polys = nullptr;
    int count = 0;
    bool truncated = false;  // too long for one search: the rest needs another one later
};

class NavMeshRuntime {
public:
    NavMeshRuntime();
    ~NavMeshRuntime();
    NavMeshRuntime(const NavMeshRuntime&) = delete;
    NavMeshRuntime& operator=(const NavMeshRuntime&) = delete;

    // Replaces the mesh (an empty blob just clears it). threads as for the build.
    Result<void> Load(const NavMeshBlob& blob, int threads = 0);
    void Clear();
    bool loaded() const { return query_ != nullptr; }
    int polygonCount() const;
    bool hasRouteTable() const { return routes_.ready(); }

    // How far from a point the mesh is looked for when nothing else is said:
    // wide enough for a point at head height or a step off the edge.
    static constexpr float kSearchHalfWidth = 2.f;
    static constexpr float kSearchHalfHeight = 2.f;

    NavPoint Nearest(const Vec3& point) const;
    NavPoint Nearest(const Vec3& point, const Vec3& halfExtents) const;
    // Polygons from start to the target's polygon, or to the nearest one reachable.
    NavPolyPath FindPath(const NavPoint& start, const NavPoint& target) const;
    // The corners of a path of polygons, start and end included.
    void Corners(const Vec3& start, const Vec3& end, const dtPolyRef* polys, int count, NavMeshPath& out) const;
    // A full query from point to point into a path.
    bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const;
    // Walks the surface in a straight line; where an edge of the mesh stops the
    // walk, or nothing when it gets through.
    std::optional<Vec3> Raycast(const Vec3& from, const Vec3& to) const;

    // The polygons cut out for a carving obstacle: those of the obstacle area
    // whose middle lies within volume.
    std::vector<dtPolyRef> PolysUnder(const NavObstacleVolume& volume) const;
    // Counted per polygon, so overlapping obstacles keep it blocked until the
    // last of them lets go. Every block is undone by one unblock.
    void Block(dtPolyRef poly);
    void Unblock(dtPolyRef poly);
    bool blocked(dtPolyRef poly) const { return blocks_.contains(poly); }

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return filter_; }

    static constexpr int kMaxPathPolys = 512;

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    NavRouteTable routes_;  // when the mesh is small enough and nothing is blocked; searches otherwise
    std::unordered_map<dtPolyRef, int> blocks_;  // blocked polygon -> obstacles holding it
    // Reused by every search, so queries do not allocate.
    std::unique_ptr<dtPolyRef[]> polys_;
    std::unique_ptr<float[]> straight_;  // xyz per corner
};

inline Vec3 ToVec3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace engine
