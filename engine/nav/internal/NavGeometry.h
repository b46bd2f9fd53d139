#pragma once
// The triangle soup the walkable mesh is built from: every collider under a
// NavMeshStatic marker, in world space, each triangle flagged walkable or
// blocking only.
#include "engine/core/Math.h"
#include "engine/core/PrimitiveMesh.h"
#include "engine/nav/internal/NavObstacleVolume.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;

struct NavGeometry {
    std::vector<float> vertices;    // x, y, z per vertex
    std::vector<int> triangles;     // three vertex indices per triangle
    std::vector<uint8_t> walkable;  // per triangle: 1 may be walked on, 0 blocks only
    Vec3 boundsMin{0.f}, boundsMax{0.f};
    std::vector<NavObstacleVolume> obstacles;  // carving obstacles, cut into polygons of their own

    size_t triangleCount() const { return walkable.size(); }
    bool empty() const { return walkable.empty(); }

    // Appends a mesh placed by toWorld (a mirroring matrix keeps faces outward).
    void AddMesh(const MeshData& mesh, const Mat4& toWorld, bool isWalkable);
};

// Gathers the marked geometry of the active objects of the world.
NavGeometry CollectNavGeometry(const World& world);

}  // namespace engine
