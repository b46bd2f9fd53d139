#pragma once
// Shortest routes between every pair of polygons of a mesh, worked out once
// after the build: for each target, the next polygon to step to from every
// other one. A path query then follows the table instead of searching, which
// in a house of closed rooms (every route to the other floor through one
// stair) is many times faster than a fresh search. The table grows with the
// square of the polygon count, so large meshes go without one.
#include "engine/core/Math.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

namespace engine {

class NavRouteTable {
public:
    static constexpr int kMaxPolys = 1536;  // 4.5 MB of table at most

    // False (and no table) when the mesh is too large or empty.
    bool Build(const dtNavMesh& mesh, int threads);
    void Clear();
    bool ready() const { return count_ > 0; }

    struct Result {
        int count = 0;           // polygons written, start first
        bool reached = false;    // the last one is the target
        bool truncated = false;  // out was full before the end
    };
    // Polygons from start to target or, when target lies apart, to the
    // reachable polygon nearest to targetPosition.
    Result Route(const dtNavMeshQuery& query, dtPolyRef start, dtPolyRef target, const Vec3& targetPosition,
                 dtPolyRef* out, int maxPolys) const;

private:
    int IndexOf(dtPolyRef ref) const;

    const dtNavMesh* mesh_ = nullptr;
    int count_ = 0;
    std::vector<int> tileBase_;           // first dense index of each tile
    std::vector<dtPolyRef> refs_;         // dense index -> reference
    std::vector<uint16_t> next_;          // [target * count + from] -> next polygon, kNone when apart
    std::vector<uint16_t> component_;     // islands of connected polygons
    std::vector<Vec3> boundsMin_, boundsMax_;  // per polygon, to skip far ones in the nearest search
};

}  // namespace engine
