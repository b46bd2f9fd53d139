#pragma once
// Voxelises the marked geometry with Recast, one tile per job on a few worker
// threads, and packs each tile for Detour. Every tile is built alone and the
// tiles are kept in grid order, so the result does not depend on the threads.
#include "engine/nav/internal/NavMeshBlob.h"

#include <string>
#include <vector>

namespace engine {

struct NavGeometry;
struct NavSettings;

struct NavBuildOptions {
    int tileCells = 64;  // tile edge in cells; grown when a scene would need too many tiles
    int threads = 0;     // 0: up to four, never more than the machine has
};

// Problems go into errors (one line each); tiles that fail are left out.
NavMeshBlob BuildNavMesh(const NavGeometry& geometry, const NavSettings& settings, const NavBuildOptions& options,
                         std::vector<std::string>& errors);

}  // namespace engine
