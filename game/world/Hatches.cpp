/*
 * Runs three leaves that turn on a hinge captured at start. A click is split in two: the press
 * checks what the leaf demands and stores its time in clickTime, and the release toggles the leaf
 * only if that press counts. DoorV2 can also be toggled by adversary contact, which bypasses the
 * click and its lock. The grate differs in what follows: its first toggle starts a coroutine that
 * destroys it.
 */
#include "game/world/Hatches.h"

#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/ObjectDesk.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ClickRule.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(DoorV2)
OLDHOUSE_REGISTER(DoorLuk)
OLDHOUSE_REGISTER(DoorReshetka)

namespace {
constexpr const char* kCrowbar = "Crowbar";
constexpr float kGrateDrop = 0.62f;
constexpr double kGrateLingers = 2.0;
}  // namespace

// ---------------------------------------------------------------- DoorV2

void DoorV2::Start() {
    Player = click::FindPlayer(*this);
    // Must precede any turn, since whatever pose the leaf has here becomes the closed one.
    AngleX = hinge_.Capture(transform());
}

void DoorV2::OnPointerDown() {
    if (!Lock) click::AcceptPress(*this, Player, door::kReach, clickTime);
}

void DoorV2::OnPointerUp() {
    if (!Lock && click::ReleaseCounts(*this, Player, door::kReach, clickTime)) OpenClose();
}

void DoorV2::OnTriggerEnter(engine::Collider& other) {
    if (door::IsBot(other)) OpenClose();
}

void DoorV2::OnCollisionEnter(const engine::Collision& collision) {
    if (door::IsBot(collision)) OpenClose();
}

void DoorV2::OpenClose() {
    Open = !Open;
    // Both poses are absolute, so repeated toggling cannot drift: a closed pitch of 10 with Angle
    // 90 gives 100 open and 10 again when shut.
    hinge_.Turn(transform(), Open ? AngleX + Angle : AngleX);
    door::PlayAt(*this, "Sound/doorOpen");
}

// ---------------------------------------------------------------- DoorLuk

void DoorLuk::Start() {
    Player = click::FindPlayer(*this);
    AngleZ = hinge_.Capture(transform());
    ObjectDesk::AddUnlabelled(gameObject());
}

void DoorLuk::OnPointerDown() {
    if (!Lock) {
        click::AcceptPress(*this, Player, door::kReach, clickTime);
        return;
    }
    // The padlock rattles from anywhere; only the key, close enough, takes it off.
    if (VariblesGlobal::SelectObject != LockNameKey) {
        door::PlayAt(*this, "Sound/doorClose");
        return;
    }
    // Lock is cleared only after the press is accepted, so the key used from too far changes
    // nothing. The same press is already recorded, and its release can open the hatch at once.
    if (!click::AcceptPress(*this, Player, door::kReach, clickTime)) return;
    Lock = false;
    // The padlock is a separate object and may be unset; the hatch unlocks either way.
    if (engine::GameObject* padlock = _Zamok.Get()) DeactivateAndDestroy(padlock);
}

void DoorLuk::OnPointerUp() {
    // Needs no lock test: while the hatch is locked, the only press that gets recorded is the one
    // that unlocks it.
    if (click::ReleaseCounts(*this, Player, door::kReach, clickTime)) OpenClose();
}

void DoorLuk::OpenClose() {
    Open = !Open;
    hinge_.Turn(transform(), Open ? AngleZ + Angle : AngleZ);
    door::PlayAt(*this, "Sound/SoundDoor2");
}

// ---------------------------------------------------------------- DoorReshetka

void DoorReshetka::Start() {
    Player = click::FindPlayer(*this);
    AngleX = hinge_.Capture(transform());
    ObjectDesk::AddUnlabelled(gameObject());
}

void DoorReshetka::OnPointerDown() {
    // Tested first so that the hint about the tool appears only to a player near the grate.
    if (!click::PlayerWithin(*this, Player, door::kReach)) return;
    if (VariblesGlobal::SelectObject != kCrowbar) {
        ShowInfobox(*this, VariblesGlobalText::Text20);
        return;
    }
    click::AcceptPress(*this, Player, door::kReach, clickTime);
}

void DoorReshetka::OnPointerUp() {
    // The crowbar must still be selected at the release; putting it away after the press leaves
    // the grate shut.
    if (VariblesGlobal::SelectObject == kCrowbar && click::ReleaseCounts(*this, Player, door::kReach, clickTime))
        OpenClose();
}

void DoorReshetka::OpenClose() {
    const bool wasClosed = !Open;
    Open = !Open;
    // Only opening moves the grate. A toggle back flips Open and sounds, but leaves the pose and
    // collider alone.
    if (wasClosed) {
        hinge_.Turn(transform(), AngleX + Angle);
        // Lowers it along y only: a grate at height 3 ends at 2.38.
        transform().SetPosition(transform().position() - engine::Vec3(0.f, kGrateDrop, 0.f));
        // The way is free at once, not only when the grate disappears.
        if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    }
    door::PlayAt(*this, "Sound/OpenMetal");
    // Further toggles during the wait must not start a second removal, so the 2 s run from the
    // first one.
    if (_State == 0) {
        _State = 1;
        StartCoroutine(RemoveLater());
    }
}

// The wait belongs to this behaviour's coroutine, so OpenClose returns at once and the grate can
// still be clicked until it goes.
engine::Routine DoorReshetka::RemoveLater() {
    co_await engine::WaitForSeconds(kGrateLingers);
    DeactivateAndDestroy(&gameObject());
}

void DoorV2::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");  // the player body every clickable measures its reach from
    l.Sound("Sound/doorOpen");
}

void DoorLuk::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");  // the player body every clickable measures its reach from
    if (Lock) l.Sound("Sound/doorClose");
    l.Sound("Sound/SoundDoor2");
}

void DoorReshetka::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");  // the player body every clickable measures its reach from
    DeclareInfobox(l);
    l.Sound("Sound/OpenMetal");
}

}  // namespace game
