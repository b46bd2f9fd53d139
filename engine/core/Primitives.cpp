#include "engine/core/Primitives.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(MeshRenderer)
OLDHOUSE_REGISTER(BoxCollider)
OLDHOUSE_REGISTER(SphereCollider)
OLDHOUSE_REGISTER(CapsuleCollider)
OLDHOUSE_REGISTER(MeshCollider)

std::optional<std::string> MeshRenderer::Validate() const {
    for (const char* known : {"box", "sphere", "capsule", "cylinder", "plane"})
        if (shape == known) return std::nullopt;
    return "field \"shape\": expected one of box, sphere, capsule, cylinder, plane, got \"" + shape + "\"";
}

}  // namespace engine
