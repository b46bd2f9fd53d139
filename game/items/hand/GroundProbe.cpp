/*
 * Turns the name of the floor object under the body into a number that other code reads from
 * VariblesGlobal::MeLand.
 */
#include "game/items/hand/GroundProbe.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/core/VariblesGlobal.h"

namespace game::hand {

// The match is exact, so "Wood" gives 2 but "wood" gives 0. A hit on such a floor does overwrite
// the last kind with 0, unlike a miss.
int GroundKind(std::string_view floorName) {
    if (floorName == "Land") return 1;
    if (floorName == "Wood") return 2;
    if (floorName == "Stone") return 3;
    return 0;
}

void ProbeGround(engine::World& world, const engine::Transform& body) {
    if (auto hit = engine::Physics::Of(world).Raycast(body.position(), -body.up(), kGroundRay))
        VariblesGlobal::MeLand = GroundKind(hit->gameObject().name());
}

}  // namespace game::hand
