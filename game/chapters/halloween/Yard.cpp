/*
 * Runs the yard from entry to exit. TriggerCloseVorota swings the gate open at start and, on the
 * player's first entry, puts it back, shows the lock, spawns skeletons and removes itself.
 * RedLockH checks the key in hand and then loads the results scene. halloweenScream1 stands apart
 * from both: it pushes its pumpkin once, keeps facing the player and lets the pumpkin fall after a
 * delay.
 */
#include "game/chapters/halloween/Yard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/HalloweenGlobal.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* kLaugh = "Sound/SoundDevilLaugh";

// Adds yaw to the current heading and shifts the position by a world offset; a missing object is
// ignored, so callers pass references unchecked.
void Turn(engine::GameObject* go, float yaw, const engine::Vec3& move) {
    if (!go) return;
    engine::Transform& t = go->transform();
    engine::Vec3 euler = t.eulerAngles();
    euler.y += yaw;
    t.SetEulerAngles(euler);
    t.SetPosition(t.position() + move);
}
}  // namespace

// ---------------------------------------------------------------- the gate

void TriggerCloseVorota::Lookups(engine::LookupBinder& l) const {
    l.Object("Zabor3YY").Object("Zabor2YY").Object("lockRed").Tag("Player").Tag("SpawnBot");
    l.Template("Skeleton").Sound(kLaugh);
    // The same test guards the Instantiate in OnTriggerEnter, so a gate without a door sound
    // neither declares nor plays one.
    if (!_SoundDoor.empty()) l.Sound(_SoundDoor);
}

void TriggerCloseVorota::Start() {
    Zabor1 = Find("Zabor3YY");
    Zabor2 = Find("Zabor2YY");
    lockRed = Find("lockRed");
    // The closed positions must be saved before the Turn calls below move both halves away.
    if (engine::GameObject* z = Zabor1.Get()) DefPos1 = z->transform().position();
    if (engine::GameObject* z = Zabor2.Get()) DefPos2 = z->transform().position();
    if (engine::GameObject* lock = lockRed.Get()) lock->SetActive(false);
    Turn(Zabor1.Get(), kTurn, {2.2f, 0.f, 0.f});
    Turn(Zabor2.Get(), -kTurn, {-3.2f, 0.f, 0.5f});
}

void TriggerCloseVorota::OnTriggerEnter(engine::Collider& other) {
    if (State != 0 || !other.gameObject().CompareTag("Player")) return;
    State = 1;
    // Takes back the yaw from Start, +110 then -110 for the first half. The offset is zero because
    // the saved positions are put back directly afterwards.
    Turn(Zabor1.Get(), -kTurn, {0.f, 0.f, 0.f});
    Turn(Zabor2.Get(), kTurn, {0.f, 0.f, 0.f});
    if (engine::GameObject* z = Zabor1.Get()) z->transform().SetPosition(DefPos1);
    if (engine::GameObject* z = Zabor2.Get()) z->transform().SetPosition(DefPos2);
    if (engine::GameObject* lock = lockRed.Get()) lock->SetActive(true);
    std::vector<engine::GameObject*> spots = FindGameObjectsWithTag("SpawnBot");
    // The min only lets the list shrink: 6 spots become 4, while 2 stay 2. Growing it would add
    // null pointers, which the loop below dereferences.
    spots.resize(std::min<size_t>(spots.size(), kFirstSkeletons));
    for (engine::GameObject* spot : spots) Instantiate("Skeleton", spot->transform().position(), engine::IdentityQuat());
    Instantiate(kLaugh, transform().position(), engine::IdentityQuat());
    if (!_SoundDoor.empty()) Instantiate(_SoundDoor, transform().position(), engine::IdentityQuat());
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- the red lock

RedLockH::RedLockH() : ClickItem(ClickRow{.reach = 3.f, .release = Release::AnyTime}) {}

void RedLockH::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("State", State);
}

void RedLockH::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    DeclareInfobox(l);
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

void RedLockH::TakeObject() {
    // Once opened, further taps must not ask for the scene again.
    if (State != 0) return;
    if (!item::Holding("KeyRed")) {
        ShowInfobox(*this, VariblesGlobalText::Text108);
        return;
    }
    State = 1;
    // Both values are cleared before the scene change, so the results scene starts with them at
    // zero.
    HalloweenGlobal::_GrandMaFree = 0;
    HalloweenGlobal::ZombiesCol = 0;
    LoadFinish();
}

void RedLockH::LoadFinish() {
    // The loading panel goes up before the scene is requested, on the same canvas choice that
    // Lookups declares.
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas);
    world().LoadScene("finalhalloween");
}

// ---------------------------------------------------------------- the swinging pumpkin

void halloweenScream1::Start() {
    Player = Find("FPSController");
    engine::GameObject* pumpkin = Pumpkin.Get();
    engine::GameObject* player = Player.Get();
    // The push follows the way the player faces at this moment, times 50; it is applied once and
    // not corrected if the player turns.
    if (pumpkin && player)
        if (auto* body = pumpkin->GetComponent<engine::Rigidbody>()) body->AddForce(player->transform().forward() * kPush);
}

void halloweenScream1::Update() {
    if (engine::GameObject* player = Player.Get()) {
        engine::Vec3 towards = player->transform().position() - transform().position();
        // Dropping the height keeps the object upright while it turns. Directly above or below the
        // player nothing is left to face, so LookAt is skipped.
        towards.y = 0.f;
        if (towards.x != 0.f || towards.z != 0.f) transform().LookAt(transform().position() + towards);
    }
    // The timer counts up from 0 to 3 s and is then set to -1, which marks the drop as done; the
    // turning above carries on regardless.
    if (TimerLeft < 0.f) return;
    TimerLeft += time().deltaTime;
    if (TimerLeft < kDropAfter) return;
    TimerLeft = -1.f;  // dropped
    // The spring lets go: the pumpkin falls.
    if (engine::GameObject* pumpkin = Pumpkin.Get())
        if (auto* body = pumpkin->GetComponent<engine::Rigidbody>()) body->useGravity = true;
}

OLDHOUSE_REGISTER(TriggerCloseVorota)
OLDHOUSE_CLICK_ITEM(RedLockH)
OLDHOUSE_OPERATION(RedLockH, LoadFinish)
OLDHOUSE_REGISTER(halloweenScream1)

}  // namespace game
