/*
 * Turns the first touch by a bot, whether an overlap or a solid contact, into one change of a
 * shared global and then retires the volume.
 */
#include "game/chapters/game2/DogRelease.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/world/DoorKit.h"

namespace game {

OLDHOUSE_REGISTER(game2PaTrigger)
OLDHOUSE_REGISTER(DogMost)

void game2PaTrigger::OnTriggerEnter(engine::Collider& other) {
    if (door::IsBot(other)) Release();
}

void game2PaTrigger::OnCollisionEnter(const engine::Collision& collision) {
    if (door::IsBot(collision)) Release();
}

void game2PaTrigger::Release() {
    // Two adversaries in the same step release the dog once.
    if (!gameObject().activeSelf()) return;
    VariblesGlobal::game2_PosGrandPA = 1;
    // Deactivating now is what makes the activeSelf test stop a second contact, since the
    // destruction follows a second later.
    gameObject().SetActive(false);
    Destroy(&gameObject(), 1.f);
}

}  // namespace game
