#pragma once
// A built walkable mesh as plain bytes: the tile grid and each tile's Detour
// data. It is what the builder makes, what a cache keeps and what the runtime
// mesh is made from.
#include <cstdint>
#include <vector>

namespace engine {

struct NavMeshBlob {
    float origin[3] = {0.f, 0.f, 0.f};  // corner of tile (0, 0)
    float tileWidth = 0.f;              // metres along X and Z
    int maxTiles = 0;
    int maxPolysPerTile = 0;
    struct Tile {
        int x = 0, z = 0;
        std::vector<unsigned char> data;  // as dtCreateNavMeshData made it
    };
    std::vector<Tile> tiles;  // in grid order, row by row

    bool empty() const { return tiles.empty(); }
};

}  // namespace engine
