/*
 * Covers a firecracker from throw to bang with two behaviours that share no state. ActionPitard
 * sits on the button, spends one from VariblesGlobal::colPitards and launches a "PitardAction"
 * object; PitardBoom on that object counts down by itself, so several can burn at once.
 */
#include "game/items/weapons/Firecracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Noise.h"
#include "game/items/ItemBase.h"
#include "game/items/weapons/Launch.h"

namespace game {

OLDHOUSE_REGISTER(ActionPitard)
OLDHOUSE_REGISTER(PitardBoom)
OLDHOUSE_OPERATION(ActionPitard, DropPitard)

void ActionPitard::Lookups(engine::LookupBinder& l) const {
    l.Object(weapons::kCamera).Object(weapons::kMuzzle).Optional().Object("TextIcoPetard").Template("PitardAction");
}

void ActionPitard::Start() {
    PlayerC = Find(weapons::kCamera);
    TextIcoPetard = Find("TextIcoPetard");
    BulletPos = Find(weapons::kMuzzle);
    item::ShowCount(*this, "TextIcoPetard", VariblesGlobal::colPitards);
}

void ActionPitard::Update() {
    if (weapons::ActionKeyDown(*this, "Throw")) DropPitard();
}

void ActionPitard::DropPitard() {
    // The count falls before it is shown, so the button displays what is left after this throw.
    --VariblesGlobal::colPitards;
    item::ShowCount(*this, "TextIcoPetard", VariblesGlobal::colPitards);
    weapons::Launch(*this, "PitardAction", BulletPos, PlayerC, kThrowForce);
    // Throwing the last one takes the count from 1 to 0 and removes the button, which comes after
    // the launch because the launch still uses this object.
    if (VariblesGlobal::colPitards <= 0) DeactivateAndDestroy(&gameObject());
}

void PitardBoom::Lookups(engine::LookupBinder& l) const { l.Template("Objects/Bang").Sound("Sound/SoundPetardBoom"); }

void PitardBoom::Update() {
    TimerLeft -= time().deltaTime;
    // The remaining time is taken down by frame time, so the bang comes on the first update at or
    // below zero, not at an exact instant.
    if (TimerLeft > 0.f) return;
    const engine::Vec3 at = transform().position();
    noise::ToBothAdults(at);
    // The bang is a separate object with its own 3 second life, so it outlasts the firecracker
    // removed below.
    if (engine::GameObject* bang = Instantiate("Objects/Bang", at, engine::IdentityQuat())) Destroy(bang, kBangLasts);
    item::PlaySound(*this, "Sound/SoundPetardBoom");
    // Deactivating stops the ticks, so it bangs once.
    DeactivateAndDestroy(&gameObject());
}

}  // namespace game
