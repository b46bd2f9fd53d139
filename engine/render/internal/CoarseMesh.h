#pragma once
// Fewer-sided versions of the round primitive shapes, for objects too small on
// screen to show the difference. Software GL shades vertices on the drawing
// thread, so a distant crowd of spheres at full detail costs more than the
// pixels they cover. Same sizes and the same winding as PrimitiveMesh.
#include "engine/core/PrimitiveMesh.h"

namespace engine::gl {

// The coarse mesh of "sphere", "capsule" or "cylinder"; other shapes are coarse already (the box).
MeshData CoarseMesh(std::string_view shape);

}  // namespace engine::gl
