/*
 * Turns marked triangles into packed Detour tiles by way of Recast. BuildNavMesh converts the
 * agent settings from metres to cells, sizes a tile grid and sorts the triangles by slope, then
 * has RunParallel call BuildTile for the tiles of that grid. The workers share one read-only Job
 * and write only to their own scratch buffers and to the result slot of the tile in hand. A single
 * loop then gathers the slots in grid order and checks that tile and polygon numbers fit a Detour
 * reference.
 */
#include "engine/nav/internal/NavMeshBuilder.h"

#include "engine/data/ContentLimits.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/internal/NavGeometry.h"
#include "engine/nav/internal/NavParallel.h"
#include "engine/nav/internal/NavPolyFlags.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Recast's objects each have their own free function.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Keeps Recast's complaints for the report instead of dropping them.
class Context final : public rcContext {
public:
    Context() : rcContext(false) { enableLog(true); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
int Log2(int pow2) {
    int bits = 0;
    while ((1 << bits) < pow2) ++bits;
    return bits;
}

// Detour packs tile and polygon indices into 22 of the 32 bits of a reference.
constexpr int kRefBits = 22;
// Twelve bits allow 4096 tiles and so leave at least ten of the 22 for polygons, or 1024 per tile.
constexpr int kMaxTileBits = 12;

// Holds references, so geometry, areas and settings must outlive the parallel run. base is a copy
// and must be complete when the Job is made.
struct Job {
    const NavGeometry& geometry;
    const std::vector<unsigned char>& areas;  // per triangle, from the slope and the marker
    const NavSettings& settings;
    rcConfig base;  // everything but the tile's bounds
    float origin[3];
};

// Holds data for a tile with polygons, an error for a failed step, or neither when there is
// nothing to walk on, which is not a failure.
struct TileResult {
    std::vector<unsigned char> data;
    int polys = 0;
    std::string error;
};

// Runs the Recast stages in order and packs the outcome. Calls may run side by side as long as
// they do not share scratch vectors.
TileResult BuildTile(const Job& job, int tx, int tz, std::vector<int>& trisScratch,
                     std::vector<unsigned char>& areasScratch) {
    TileResult result;
    rcConfig cfg = job.base;
    const float tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The grid reaches one border past the tile on each side, so that walls just outside it count.
    // With 0.125 m cells, 64-cell tiles and a 6-cell border, tile 1 spans 8 to 16 m from the
    // origin and its grid 7.25 to 16.75 m, which is 76 cells.
    cfg.bmin[0] = job.origin[0] + static_cast<float>(tx) * tileWidth - border;
    // Recast rounds a surface up to the top of its voxel. Starting the grid a
    // hair less than a voxel below the lowest point puts surfaces that lie on
    // the voxel grid at its lines, not a voxel higher, so agents on the usual
    // floors do not float.
    cfg.bmin[1] = job.geometry.boundsMin.y - 0.99f * cfg.ch;
    cfg.bmin[2] = job.origin[2] + static_cast<float>(tz) * tileWidth - border;
    cfg.bmax[0] = job.origin[0] + static_cast<float>(tx + 1) * tileWidth + border;
    cfg.bmax[1] = job.geometry.boundsMax.y + cfg.ch;
    cfg.bmax[2] = job.origin[2] + static_cast<float>(tz + 1) * tileWidth + border;

    // Only the triangles that touch this tile (and its border) are voxelised.
    trisScratch.clear();
    areasScratch.clear();
    const float* v = job.geometry.vertices.data();
    const int* tris = job.geometry.triangles.data();
    for (size_t t = 0; t < job.geometry.triangleCount(); ++t) {
        const int* tri = tris + 3 * t;
        float minX = v[3 * tri[0]], maxX = minX, minZ = v[3 * tri[0] + 2], maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            minX = std::min(minX, v[3 * tri[k]]);
            maxX = std::max(maxX, v[3 * tri[k]]);
            minZ = std::min(minZ, v[3 * tri[k] + 2]);
            maxZ = std::max(maxZ, v[3 * tri[k] + 2]);
        }
        if (maxX < cfg.bmin[0] || minX > cfg.bmax[0] || maxZ < cfg.bmin[2] || minZ > cfg.bmax[2]) continue;
        trisScratch.insert(trisScratch.end(), tri, tri + 3);
        areasScratch.push_back(job.areas[t]);
    }
    if (areasScratch.empty()) return result;

    Context ctx;
    // Moves result out, so call it only as part of a return. data is filled after the last step
    // that can fail, so a failed tile carries an error and no data.
    auto fail = [&](const char* step) {
        result.error = "tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + step +
                       (ctx.lastError.empty() ? "" : " (" + ctx.lastError + ")");
        return std::move(result);
    };
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("out of memory for the voxel grid");
    const int vertexCount = static_cast<int>(job.geometry.vertices.size() / 3);
    if (!rcRasterizeTriangles(&ctx, v, vertexCount, trisScratch.data(), areasScratch.data(),
                              static_cast<int>(areasScratch.size()), *solid, cfg.walkableClimb))
        return fail("could not voxelise the triangles");
    // Low obstacles are stepped over; ledges and spans without headroom are not walkable.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("could not build the compact voxel grid");
    solid.reset();
    // Pulls the walkable area in by the agent's radius. The obstacles are marked afterwards, and
    // marking skips spans that are already unwalkable, so ground lost here stays lost.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("could not keep the agent off the walls");
    // The ground under each carving obstacle becomes regions (so polygons) of its own.
    for (const NavObstacleVolume& o : job.geometry.obstacles)
        if (o.corners() >= 3)
            rcMarkConvexPolyArea(&ctx, o.outline.data(), o.corners(), o.yMin, o.yMax, kNavAreaObstacle, *chf);
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    // A region does not cross from one area id to another, which is what gives an obstacle its own
    // polygons. Border cells become border regions, which the contour step skips.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("could not split the walkable area into regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("could not trace the region outlines");
    // No region is left to outline, for instance because erosion took it all: an empty tile, not
    // an error.
    if (contours->nconts == 0) return result;
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return fail("could not make polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("could not build the height detail");
    if (mesh->npolys == 0) return result;
    if (mesh->nverts >= 0xffff) return fail("too many vertices for one tile");

    // Recast leaves the flags at 0, which Detour's filters reject.
    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA || mesh->areas[i] == kNavAreaObstacle ? kNavPolyWalk : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    // Obstacle polygons are flagged walkable too; NavMeshRuntime closes them later by adding
    // kNavPolyBlocked, without a rebuild.
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these in metres, so they come from the settings and not from cfg, which holds
    // them in cells.
    params.walkableHeight = job.settings.agentHeight;
    params.walkableRadius = job.settings.agentRadius;
    params.walkableClimb = job.settings.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // The contour step has already taken the border off the mesh's bounds; cfg.bmin still includes
    // it and would shift the tile.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour could not pack the tile");
    // Copied so that the blob owns plain bytes; the original came from Detour's allocator and must
    // go back through dtFree.
    result.data.assign(data, data + size);
    dtFree(data);
    result.polys = mesh->npolys;
    return result;
}

// Compares the upward part of the unit normal with the cosine of the slope limit. At 45 degrees
// the limit is about 0.707: a flat floor has 1 and passes, a 60 degree ramp has 0.5 and fails.
// Winding matters, since a triangle facing down gives a negative value. Rejected triangles stay
// RC_NULL_AREA but are still voxelised, so they can block the agent.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float slopeDegrees) {
    const float minUp = std::cos(slopeDegrees * 3.14159265f / 180.f);
    std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
    const float* v = g.vertices.data();
    for (size_t t = 0; t < areas.size(); ++t) {
        if (!g.walkable[t]) continue;
        const int* tri = &g.triangles[3 * t];
        const Vec3 a(v[3 * tri[0]], v[3 * tri[0] + 1], v[3 * tri[0] + 2]);
        const Vec3 b(v[3 * tri[1]], v[3 * tri[1] + 1], v[3 * tri[1] + 2]);
        const Vec3 c(v[3 * tri[2]], v[3 * tri[2] + 1], v[3 * tri[2] + 2]);
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len > 0.f && n.y / len > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

}  // namespace

NavMeshBlob BuildNavMesh(const NavGeometry& geometry, const NavSettings& settings, const NavBuildOptions& options,
                         std::vector<std::string>& errors) {
    NavMeshBlob blob;
    if (geometry.empty()) return blob;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Height and radius round up and climb rounds down, so rounding does not let the agent through
    // where its settings would not. With 0.25 m voxels a 1.8 m agent needs 7.2, so 8 voxels, and a
    // 0.4 m climb is 1.6, so 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Erosion eats in from the grid's edge by walkableRadius cells, so the border must be at least
    // that wide or gaps would open between tiles.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;

    // A grid of square tiles over the geometry, with few enough tiles to number.
    const float sizeX = geometry.boundsMax.x - geometry.boundsMin.x;
    const float sizeZ = geometry.boundsMax.z - geometry.boundsMin.z;
    // The grid is held tile by tile, but its cells still cost time: a level far
    // wider than any house (two boxes placed kilometres apart) is refused.
    if (!(std::max(sizeX, sizeZ) / cfg.cs <= static_cast<float>(limits::kNavCellsPerSide))) {
        errors.push_back("the walkable area spans " + std::to_string(static_cast<long long>(sizeX)) + " x " +
                         std::to_string(static_cast<long long>(sizeZ)) + " m, more than " +
                         std::to_string(limits::kNavCellsPerSide) + " cells along a side; try a larger cellSize");
        return blob;
    }
    // Tiles double in size until at most 4096 cover the area. An area 8000 cells square needs 125
    // x 125 = 15625 tiles of 64 cells; at 128 cells it needs 63 x 63 = 3969, which fits.
    int tileCells = std::max(options.tileCells, 16);
    int gw = 0, gh = 0;
    for (;; tileCells *= 2) {
        const float tileWidth = static_cast<float>(tileCells) * cfg.cs;
        // At least one, so geometry with no extent along an axis still gets a tile.
        gw = std::max(1, static_cast<int>(std::ceil(sizeX / tileWidth)));
        gh = std::max(1, static_cast<int>(std::ceil(sizeZ / tileWidth)));
        if (gw * gh <= (1 << kMaxTileBits)) break;
    }
    cfg.tileSize = tileCells;
    cfg.width = cfg.height = tileCells + 2 * cfg.borderSize;

    const std::vector<unsigned char> areas = TriangleAreas(geometry, settings.agentSlope);
    const Job job{geometry, areas, settings, cfg, {geometry.boundsMin.x, geometry.boundsMin.y, geometry.boundsMin.z}};

    const int tileCount = gw * gh;
    std::vector<TileResult> results(static_cast<size_t>(tileCount));
    const int threads = std::min(NavThreads(options.threads), tileCount);
    struct Scratch {
        std::vector<int> tris;
        std::vector<unsigned char> areas;
    };
    // One set per worker: no locking, and the capacity carries over from tile to tile.
    std::vector<Scratch> scratch(static_cast<size_t>(threads));
    RunParallel(tileCount, threads, [&](int i, int worker) {
        Scratch& s = scratch[static_cast<size_t>(worker)];
        // The index runs along X first: with gw = 4, i = 6 is tile (2, 1).
        results[static_cast<size_t>(i)] = BuildTile(job, i % gw, i / gw, s.tris, s.areas);
    });

    int maxPolys = 1;
    for (int i = 0; i < tileCount; ++i) {
        TileResult& r = results[static_cast<size_t>(i)];
        if (!r.error.empty()) errors.push_back(std::move(r.error));
        if (r.data.empty()) continue;
        maxPolys = std::max(maxPolys, r.polys);
        blob.tiles.push_back({i % gw, i / gw, std::move(r.data)});
    }
    if (blob.tiles.empty()) return blob;
    // Both limits become powers of two because Detour gives each a whole number of bits. 169 tiles
    // become 256, or 8 bits, which leaves 14 bits, so up to 16384 polygons in a tile.
    blob.maxTiles = NextPow2(tileCount);
    blob.maxPolysPerTile = NextPow2(maxPolys);
    if (Log2(blob.maxTiles) + Log2(blob.maxPolysPerTile) > kRefBits) {
        errors.push_back("too many polygons to number: " + std::to_string(tileCount) + " tiles of up to " +
                         std::to_string(maxPolys) + "; try a larger cellSize");
        return {};
    }
    std::copy(job.origin, job.origin + 3, blob.origin);
    blob.tileWidth = static_cast<float>(tileCells) * cfg.cs;
    return blob;
}

}  // namespace engine
