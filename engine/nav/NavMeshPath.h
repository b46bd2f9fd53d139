#pragma once
// A path over the walkable mesh, as queries hand it back.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class NavMeshPathStatus : uint8_t {
    PathComplete,  // ends at the target
    PathPartial,   // the target cannot be reached: ends at the reachable point nearest to it
    PathInvalid,   // no path: start or target is off the mesh (or there is no mesh)
};
const char* ToString(NavMeshPathStatus status);

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // The turning points on the mesh from start to end, both included.
    std::vector<Vec3> corners;

    // Keeps the corner storage, so a path reused every frame does not allocate.
    void Clear() {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
};

}  // namespace engine
