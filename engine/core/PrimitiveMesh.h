#pragma once
// The unit meshes behind the primitive shapes of the data format, shared by
// drawing, mesh colliders and the walkable-mesh build so all three agree.
//   box       1 × 1 × 1, centred
//   sphere    diameter 1
//   capsule   height 2, radius 0.5, along Y
//   cylinder  height 2, radius 0.5, along Y
//   plane     10 × 10 on XZ, facing +Y
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // one per position
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// The shared unit mesh of a shape; an unknown shape gives the box.
const MeshData& PrimitiveMesh(std::string_view shape);
// The same shape with another number of sides around Y and of rings pole to
// pole (round shapes only; boxes and planes have no choice).
MeshData BuildPrimitiveMesh(std::string_view shape, int segments, int rings);

}  // namespace engine
