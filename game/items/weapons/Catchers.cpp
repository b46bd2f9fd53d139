/*
 * Stops an object tagged "bullet" on contact by switching it off and destroying the collider that
 * entered; the bullet object itself is not destroyed here.
 */
#include "game/items/weapons/Catchers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"

namespace game {

OLDHOUSE_REGISTER(SklepBullet)
OLDHOUSE_REGISTER(DoorPistol)
OLDHOUSE_REGISTER(ShootBool)
OLDHOUSE_REGISTER(PitardaAction)

void SklepBullet::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "bullet") return;
    other.gameObject().SetActive(false);
    Destroy(&other);
}

}  // namespace game
