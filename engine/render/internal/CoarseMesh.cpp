/*
 * Builds the named shape through BuildPrimitiveMesh with fixed low detail counts.
 */
#include "engine/render/internal/CoarseMesh.h"

namespace engine::gl {

MeshData CoarseMesh(std::string_view shape) { return BuildPrimitiveMesh(shape, 8, 6); }

}  // namespace engine::gl
