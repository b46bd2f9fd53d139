/*
 * Lays the grandfather down for a time set by what hit him: KnockedDown sets TimerDie, and LieDown
 * counts it down.
 */
#include "game/enemies/SonGrandfatherBase.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

SonGrandfatherBase::SonGrandfatherBase(const SonGrandfatherTraits& traits, const CatcherParts& parts)
    : GrandparentBase(traits.catcher, parts), traits_(traits) {}

void SonGrandfatherBase::Lookups(engine::LookupBinder& l) const {
    GrandparentBase::Lookups(l);
    l.Object("PosGrandPaSon").Sound("soundHuman/LaughSon1");
}

engine::Vec3 SonGrandfatherBase::PostPosition() const { return NamedPosition("PosGrandPaSon", transform().position()); }

void SonGrandfatherBase::LieDown() {
    // Repeated every frame with his own position, so he stays where he fell until State returns to
    // 0.
    TeleporteT(transform().position());
    SetAnimate("die");
    TimerDie -= time().deltaTime;
    if (TimerDie <= 0.f) State = 0;
}

void SonGrandfatherBase::KnockedDown(bool bySmg) { TimerDie = bySmg ? traits_.smgDownTime : traits_.otherDownTime; }

void SonGrandfatherBase::Laugh() {
    // No draw is made when he laughs at every kick.
    if (traits_.laughsEveryKick || random().Range(0, 2) == 0) Instantiate("soundHuman/LaughSon1");
}

}  // namespace game
