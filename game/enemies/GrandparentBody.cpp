/*
 * Counts a fallen body's timer down by frame time and, when it runs out, swaps the body for a
 * newly named copy of its riser template.
 */
#include "game/enemies/GrandparentBody.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

namespace game {

void RisingBody::CountDown(float& timeLeft) {
    timeLeft -= time().deltaTime;
    if (timeLeft > 0.f) return;
    // Upright, whatever way the body fell.
    if (engine::GameObject* risen = Instantiate(riseTemplate_, transform().position(), engine::IdentityQuat()))
        risen->SetName(riseName_);
    // The body goes even when no riser could be made.
    DeactivateAndDestroy(&gameObject());
}

OLDHOUSE_REGISTER(HUmanMaDie)
OLDHOUSE_REGISTER(HumanMaDie_V2)
OLDHOUSE_REGISTER(HumanMaDie_V3)
OLDHOUSE_REGISTER(HumanMaDieNightmare)
OLDHOUSE_REGISTER(HumapPaDie)
OLDHOUSE_REGISTER(HumapPaDieNightmare)

}  // namespace game
