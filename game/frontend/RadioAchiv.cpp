/*
 * Toggles a sound by volume on a click. Start finds the player and the audio source and mutes it;
 * a press within reach stores its time, and a release the shared click rule accepts calls Switch.
 * The achievement is a global flag, so it and its sound come once however often the player clicks.
 */
#include "game/frontend/RadioAchiv.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/ObjectDesk.h"
#include "game/core/VariblesGlobal.h"

namespace game {

OLDHOUSE_REGISTER(RadioAchiv)

void RadioAchiv::Fields(engine::FieldBinder& f) { f("AudioSource1", AudioSource1); }

// The radio plays all along, silent: switching it is only a change of volume.
void RadioAchiv::Start() {
    Player = click::FindPlayer(*this);
    if (!AudioSource1) AudioSource1 = gameObject().GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = AudioSource1.Get()) source->volume = 0.f;
    ObjectDesk::AddUnlabelled(gameObject());
}

void RadioAchiv::OnPointerDown() {
    // Tried again on each press while the reference is empty, since without a body the reach test
    // fails.
    if (!Player) Player = click::FindPlayer(*this);
    click::AcceptPress(*this, Player, kReach, clickTime);
}

void RadioAchiv::OnPointerUp() {
    if (click::ReleaseCounts(*this, Player, kReach, clickTime)) Switch();
}

void RadioAchiv::Switch() {
    if (VariblesGlobal::Achievement4 == 0) {
        Instantiate("Sound/SoundComplete", transform().position(), engine::IdentityQuat());
        VariblesGlobal::Achievement4 = 1;
    }
    // Exactly 0 counts as silent: 0 becomes 1, and any other volume becomes 0.
    if (engine::AudioSource* source = AudioSource1.Get()) source->volume = source->volume == 0.f ? 1.f : 0.f;
}

void RadioAchiv::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");  // the player body every clickable measures its reach from
    l.Sound("Sound/SoundComplete");
}

}  // namespace game
