/*
 * Takes an ordinary door from a click or an adversary's contact to the turned leaf, and shuts it
 * again after the adversary. A press checks reach and key and is recorded in clickTime; the
 * release, handled by the base class, then runs OpenClose, which calls BeforeOpening ahead of the
 * turn. An adversary skips the press and runs OpenClose directly, leaving a watcher that polls the
 * distance each frame and closes through _CloseDoor.
 */
#include "game/world/Door.h"

#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/ObjectDesk.h"
#include "game/core/VariblesGlobal.h"

namespace game {

OLDHOUSE_REGISTER(Door)
OLDHOUSE_REGISTER(AutoCloseDoorV2)

namespace {
constexpr float kScareDrop = 1.2f;       // the face shows below the marked point
constexpr float kCloseBehindAt = 2.f;    // metres between adversary and door
}  // namespace

void Door::Fields(engine::FieldBinder& f) {
    SwingDoor::Fields(f);
    f("HalloweenScream", HalloweenScream)("HalloweenScream100", HalloweenScream100)("_IgnoreBot", _IgnoreBot);
}

void Door::Start() {
    SwingDoor::Start();
    ObjectDesk::AddUnlabelled(gameObject());
}

void Door::Press() {
    // Reach comes before the lock, so a click from too far neither rattles the door nor unlocks
    // it.
    if (!click::PlayerWithin(*this, Player, door::kReach)) return;
    if (Lock) {
        if (VariblesGlobal::SelectObject != LockNameKey) {
            door::PlayAt(*this, "Sound/doorClose");
            return;
        }
        Lock = false;
    }
    AcceptPress();
}

void Door::BeforeOpening() {
    const engine::GameObject* point = HalloweenScream.Get();
    if (HalloweenScreamState != 0 || !point) return;
    // Set before the draw, so a lost draw also uses up the door's one chance of a scare.
    HalloweenScreamState = 1;
    if (!HalloweenScream100 && random().Range(0, 2) != 0) return;
    const engine::Vec3 at = point->transform().position();
    Instantiate("Sound/SoundDeadDown", at, engine::IdentityQuat());
    Instantiate("HalloweenScream1", at - engine::Vec3(0.f, kScareDrop, 0.f), engine::IdentityQuat());
}

void Door::ForcePose(bool open) {
    // Sets the pose instead of flipping it: opening an already open door leaves it open, though
    // the sound still plays.
    Open = open;
    Turn(open);
    door::PlayAt(*this, "Sound/SoundDoor2");
}

void Door::OnTriggerEnter(engine::Collider& other) {
    // OpenClose toggles, so without the Open test a second adversary would shut the door on the
    // first.
    if (!door::IsBot(other) || Open || _IgnoreBot) return;
    OpenClose();
    engine::GameObject* watcher = Instantiate("Other/AutoCloseDoorV2");
    if (auto* closer = watcher ? watcher->GetComponent<AutoCloseDoorV2>() : nullptr) {
        closer->_Target = &other.gameObject();
        closer->_Door = this;
    }
}

void AutoCloseDoorV2::Update() {
    const engine::GameObject* target = _Target.Get();
    Door* door = _Door.Get();
    // With either end gone there is nothing left to measure, so the watcher goes and the door
    // keeps its pose.
    if (!target || !door) {
        DeactivateAndDestroy(&gameObject());
        return;
    }
    if (door->Open &&
        engine::Distance(target->transform().position(), door->transform().position()) > kCloseBehindAt) {
        door->_CloseDoor();
        DeactivateAndDestroy(&gameObject());
    }
}

void Door::Lookups(engine::LookupBinder& l) const {
    SwingDoor::Lookups(l);
    if (Lock) l.Sound("Sound/doorClose");
    l.Sound("Sound/SoundDoor2");  // the scripted poses
    l.Sound("Sound/SoundDeadDown").Template("HalloweenScream1");  // the scare, where HalloweenScream is set
    if (!_IgnoreBot) l.Template("Other/AutoCloseDoorV2");
}

}  // namespace game
