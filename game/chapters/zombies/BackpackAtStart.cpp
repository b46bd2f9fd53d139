/*
 * Shows the HUD's backpack icon once at start, and does nothing when there is no HUD instance.
 */
#include "game/chapters/zombies/BackpackAtStart.h"

#include "engine/core/TypeRegistration.h"
#include "game/player/hud/CanvasFPSController.h"

namespace game {

OLDHOUSE_REGISTER(ZombieBackpackAtStart)

void ZombieBackpackAtStart::Start() {
    if (CanvasFPSController* hud = CanvasFPSController::instance.Get()) hud->_ShowBackPackIco();
}

}  // namespace game
