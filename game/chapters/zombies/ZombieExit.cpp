/*
 * Ends the chapter when the player enters the exit with the fuse box complete, by passing the
 * cut-scene and window delay to the shared win ending.
 */
#include "game/chapters/zombies/ZombieExit.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/Primitives.h"
#include "game/chapters/promo/BotWinEnding.h"
#include "game/chapters/zombies/FuseBox.h"
#include "game/player/FPSController.h"

namespace game {

OLDHOUSE_REGISTER(ZombieExit)

void ZombieExit::Fields(engine::FieldBinder& f) {
    f("_FuseBox", _FuseBox)("_Promo", _Promo)("_WindowAfter", _WindowAfter)("_Won", _Won);
}

void ZombieExit::Lookups(engine::LookupBinder& l) const {
    promo::DeclareBotWinEnding(l, _Promo);
}

void ZombieExit::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) _Win();
}

bool ZombieExit::_Win() {
    FPSController* player = FPSController::instance.Get();
    // A player in any state but "norm" cannot win, and a won exit does not replay the ending.
    if (_Won || !player || player->PlayerState != "norm") return false;
    // An exit with no box assigned sets no fuse condition.
    if (const ZombieFuseBox* box = _FuseBox.Get(); box && !box->Complete()) return false;
    _Won = true;
    promo::PlayBotWinEnding(*this, _Promo, std::nullopt, _WindowAfter);
    return true;
}

}  // namespace game
