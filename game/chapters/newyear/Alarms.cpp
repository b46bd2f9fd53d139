/*
 * Trips an alarm when the player enters a zone: bars appear, the siren sounds and GrandPaSon2 is
 * called to the player at intervals. State() is 0 when idle and 1 while ringing; it falls back to
 * 0 when the player dies or SwitchOffAlarms is raised. Separately, NY_ReshetkaSignalizaciya hides
 * its bars for a while whenever a bot touches them.
 */
#include "game/chapters/newyear/Alarms.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon2.h"
#include "game/items/ItemBase.h"
#include "game/world/DoorKit.h"

namespace game {

OLDHOUSE_REGISTER(NY_Signalizaciya1)
OLDHOUSE_REGISTER(NY_Signalizaciya2)
OLDHOUSE_REGISTER(NY_ReshetkaSignalizaciya)

namespace {
using VG = VariblesGlobal;
constexpr const char* kSiren = "Sound/SoundAlarm";
constexpr int kGhost = 0;
}  // namespace

// ---------------------------------------------------------------- the zones

void AlarmZone::Fields(engine::FieldBinder& f) { f("_Reshetki", _Reshetki)("_StateSeePlayer", _StateSeePlayer); }

void AlarmZone::Lookups(engine::LookupBinder& l) const { l.Tag("Player").Sound(kSiren); }

void AlarmZone::Start() {
    State() = 0;
    ShowBars(false);
    EventManager::Subscribe(GameEvents::SwitchOffAlarms, EventAction::Of<&AlarmZone::SwitchOff>(this));
}

void AlarmZone::OnDestroy() {
    // Must name the same method and object as the Subscribe in Start, or the manager would go on
    // calling a destroyed zone.
    EventManager::Unsubscribe(GameEvents::SwitchOffAlarms, EventAction::Of<&AlarmZone::SwitchOff>(this));
}

void AlarmZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // An alarm already ringing is not restarted, so walking in again neither replays the siren nor
    // resets the call timer.
    if (switchedOff_ || State() != 0 || VG::GameMode == kGhost) return;
    State() = 1;
    _StateSeePlayer = 0;
    sinceCall_ = 0.f;
    ShowBars(true);
    item::PlaySound(*this, kSiren);
}

void AlarmZone::Update() {
    if (State() != 1) return;
    // Checked before the call timer, so a dead player is not called on again. switchedOff_ stays
    // unset, so the zone can ring once more.
    if (VG::_PlayerDeath) {
        // Caught: the way is open again for the next try.
        ShowBars(false);
        State() = 0;
        return;
    }
    sinceCall_ += time().deltaTime;
    if (sinceCall_ < kCallEvery) return;
    sinceCall_ = 0.f;
    // Written again after each interval, so he is sent back to the player even if his state
    // changed in between.
    GrandPaSon2::_State2 = GrandPaSon2::kComeToPlayer;
}

void AlarmZone::SwitchOff() {
    // Outlasts the reset of State(): OnTriggerEnter tests it first, so the zone stays quiet after
    // this.
    switchedOff_ = true;
    State() = 0;
    ShowBars(false);
}

void AlarmZone::ShowBars(bool shown) {
    for (const engine::ObjectRef& bars : _Reshetki)
        if (engine::GameObject* go = bars.Get()) go->SetActive(shown);
}

// ---------------------------------------------------------------- the bars

void NY_ReshetkaSignalizaciya::OnTriggerEnter(engine::Collider& other) {
    if (door::IsBot(other)) LetThrough();
}

void NY_ReshetkaSignalizaciya::OnCollisionEnter(const engine::Collision& collision) {
    if (door::IsBot(collision)) LetThrough();
}

// Each touch restarts the full kOpenFor, so a bot that keeps touching the bars keeps them hidden.
void NY_ReshetkaSignalizaciya::LetThrough() {
    openLeft_ = kOpenFor;
    SetBarsSolid(false);
}

void NY_ReshetkaSignalizaciya::Update() {
    if (openLeft_ <= 0.f) return;
    openLeft_ -= time().deltaTime;
    if (openLeft_ <= 0.f) SetBarsSolid(true);
}

// Switches only the mesh's drawing; the collider is left as it is.
void NY_ReshetkaSignalizaciya::SetBarsSolid(bool solid) {
    if (auto* look = gameObject().GetComponent<engine::MeshRenderer>()) look->SetEnabled(solid);
}

}  // namespace game
