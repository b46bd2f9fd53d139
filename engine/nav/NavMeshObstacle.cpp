/*
 * Keeps an obstacle on Navigation's list while it carves: every state change works out one live
 * flag, and only a flip of that flag adds or removes the obstacle.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"

namespace engine {

OLDHOUSE_REGISTER(NavMeshObstacle)

NavMeshObstacle::~NavMeshObstacle() {
    // If switching off already removed it, RemoveObstacle finds nothing to erase and no agent
    // replans.
    if (nav_) nav_->RemoveObstacle(*this);
}

std::optional<std::string> NavMeshObstacle::Validate() const {
    if (shape != "box") return "field \"shape\": \"" + shape + "\" is not a known shape (expected \"box\")";
    // Negating the >= tests rejects NaN as well; zero passes.
    if (!(size.x >= 0.f && size.y >= 0.f && size.z >= 0.f)) return "field \"size\": must not be negative";
    return std::nullopt;
}

void NavMeshObstacle::OnStateChanged() {
    const bool live = carve && enabled() && !isBeingDestroyed() && gameObject().activeInHierarchy() &&
                      !gameObject().IsDestroying();
    if (live == carving_) return;
    carving_ = live;
    if (live) {
        nav_ = world().system<Navigation>();
        if (nav_) nav_->AddObstacle(*this);
    } else if (nav_) {
        nav_->RemoveObstacle(*this);
    }
}

}  // namespace engine
