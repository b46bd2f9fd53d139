#pragma once
// The house's ordinary doors, and the watcher that closes one behind an
// adversary that opened it.
#include "engine/core/Object.h"
#include "game/world/SwingDoor.h"

namespace game {

// A door the player opens with a click, a locked one only while holding its
// key (which unlocks it for good). Adversaries walking into its trigger volume
// open it, locked or not, unless _IgnoreBot; a watcher closes it after them.
// The first opening may show a scare at HalloweenScream.
class Door : public SwingDoor {
    OLDHOUSE_TYPE(Door)
public:
    engine::ObjectRef HalloweenScream;  // where the scare shows; none: never
    int HalloweenScreamState = 0;       // 1 once the scare was tried
    bool HalloweenScream100 = false;    // always, rather than one time in two
    bool _IgnoreBot = false;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Force a pose for scripted scenes: no lock test, no scare.
    void _OpenDoor() { ForcePose(true); }
    void _CloseDoor() { ForcePose(false); }

protected:
    void Press() override;
    void BeforeOpening() override;

private:
    void ForcePose(bool open);
};

// Lives on "Other/AutoCloseDoorV2" from an adversary's passage until the door
// is shut behind it: once the adversary is more than 2 m from the open door.
class AutoCloseDoorV2 : public engine::Behaviour {
    OLDHOUSE_TYPE(AutoCloseDoorV2)
public:
    engine::ObjectRef _Target;
    engine::Ref<Door> _Door;

    void Fields(engine::FieldBinder& f) override { f("_Target", _Target)("_Door", _Door); }
    void Update() override;
};

}  // namespace game
