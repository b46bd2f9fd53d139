/*
 * Gives the render and collider components the code their header leaves out: registration, the
 * starting value of the shape-change counter they share, and checks. Size and shape edits go
 * through that counter, while collider state changes go straight to the world.
 */
#include "engine/core/Primitives.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

namespace engine {

OLDHOUSE_REGISTER(MeshRenderer)
OLDHOUSE_REGISTER(BoxCollider)
OLDHOUSE_REGISTER(SphereCollider)
OLDHOUSE_REGISTER(CapsuleCollider)
OLDHOUSE_REGISTER(MeshCollider)

uint64_t ShapeFields::changeCounter_ = 0;

bool Collider::isLive() const {
    return enabled() && gameObject().activeInHierarchy() && !isBeingDestroyed();
}

void Collider::OnStateChanged() { world().NotifyComponentChanged(*this); }

std::optional<std::string> MeshRenderer::Validate() const {
    // Written as a negated range test so that NaN fails too.
    if (!(glow >= 0.f && glow <= 1.f)) return "field \"glow\": expected a share from 0 to 1, got " + std::to_string(glow);
    for (const char* known : {"box", "sphere", "capsule", "cylinder", "plane"})
        if (shape_ == known) return std::nullopt;
    return "field \"shape\": expected one of box, sphere, capsule, cylinder, plane, got \"" + shape_ + "\"";
}

}  // namespace engine
