#include "game/chapters/nightmare/Traps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMaNightmare.h"
#include "game/items/ItemRegistration.h"

namespace game {

OLDHOUSE_CLICK_ITEM(TrapV2)
OLDHOUSE_REGISTER(TrapV2zonePlace)
OLDHOUSE_OPERATION(TrapV2zonePlace, _SetTrap)

namespace {

using VG = VariblesGlobal;

constexpr const char* kBlood = "UI/PanelBlood";
constexpr const char* kPain = "Sound/voice-adultmale-paingrunts-02";
constexpr const char* kSnap = "Sound/trapKill";
constexpr const char* kRattle = "Sound/MetalLight1";

// A push away from a blast that fades to nothing at its radius. The direction
// is taken from a point `lift` below the centre, so what lies beside the blast
// is thrown up as well as out.
void PushFromBlast(engine::GameObject& object, float force, const engine::Vec3& centre, float radius, float lift) {
    const engine::Vec3 at = object.transform().position();
    const float distance = glm::distance(at, centre);
    if (distance > radius) return;
    engine::Vec3 away = at - (centre - engine::Vec3(0.f, lift, 0.f));
    if (glm::length(away) < 1e-4f) away = engine::Vec3(0.f, 1.f, 0.f);
    item::GiveBody(object).AddForce(glm::normalize(away) * (force * (1.f - distance / radius)));
}

// A jaw lying in the trap has no collider of its own (a press on it is a press
// on the trap); thrown off, it needs one to land on the floor.
void MakeLoose(engine::GameObject& jaw) {
    if (!jaw.GetComponent<engine::Collider>()) {
        auto* box = jaw.AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vec3(0.34f, 0.04f, 0.16f));
        box->SetCenter(engine::Vec3(0.f, 0.f, 0.f));
    }
    item::GiveBody(jaw);
}

}  // namespace

// ---------------------------------------------------------------- the trap

TrapV2::TrapV2() : ClickItem(ClickRow{.reach = 3.f}) {}

void TrapV2::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("_Zub1", _Zub1)("_Zub2", _Zub2)("_State", _State)("_Click", _Click);
}

void TrapV2::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Template(kBlood).Sound(kPain).Sound(kSnap).Sound(kRattle);
}

void TrapV2::OnTriggerEnter(engine::Collider& other) {
    if (_State != 0 || !other.gameObject().CompareTag("Player")) return;
    Instantiate(kBlood, VG::_Canvas.Get());
    item::PlaySound(*this, kPain);
    // Caught already, the player is the grandmother's: the snap does not call her away.
    if (!VG::_PlayerDeath)
        if (const engine::GameObject* player = Player.Get()) HumanMaNightmare::PositionGo = player->transform().position();
    VG::_TrapCols += 1;
    _State = 1;
    SnapShut();
    VG::_TimerTrap = kSlowedFor;
    item::PlaySound(*this, kSnap);
    StartCoroutine(BreakLater());
}

void TrapV2::TakeObject() {
    if (_State != 0) return;
    _Click += 1;
    item::PlaySound(*this, kRattle);
    if (_Click < kTapsToDisarm) return;
    _State = 1;
    BreakApart();
}

void TrapV2::SnapShut() {
    if (engine::GameObject* jaw = _Zub1.Get()) jaw->transform().SetLocalEulerAngles({kJawAngle, 0.f, 0.f});
    if (engine::GameObject* jaw = _Zub2.Get()) jaw->transform().SetLocalEulerAngles({-kJawAngle, 0.f, 0.f});
}

engine::Routine TrapV2::BreakLater() {
    co_await engine::WaitForSeconds(kBreakAfter);
    BreakApart();
}

void TrapV2::BreakApart() {
    const engine::Vec3 centre = transform().position() - engine::Vec3(0.f, kBlastBelow, 0.f);
    for (engine::ObjectRef* ref : {&_Zub1, &_Zub2}) {
        engine::GameObject* jaw = ref->Get();
        if (!jaw) continue;
        MakeLoose(*jaw);
        PushFromBlast(*jaw, kBlastForce, centre, kBlastRadius, kBlastLift);
    }
    Destroy(&gameObject(), kGoneAfter);
}

// ---------------------------------------------------------------- the trap spot

void TrapV2zonePlace::Start() {
    if (VG::GameModeNightmare == 0) {
        DeactivateAndDestroy(&gameObject());
        return;
    }
    if (_StartTrap) _SetTrap();
}

void TrapV2zonePlace::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Bot") || _Trap) return;
    if (random().Range(0, 2) == 0) _SetTrap();
}

void TrapV2zonePlace::_SetTrap() {
    const engine::GameObject* point = _PointDropTrap.Get();
    const engine::Vec3 at = (point ? *point : gameObject()).transform().position();
    _Trap = Instantiate(kTrap, at, engine::IdentityQuat());
}

}  // namespace game
