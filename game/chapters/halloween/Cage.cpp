/*
 * Frees the caged figure and runs two trigger volumes connected with her. Cutting the chains goes
 * through H_Cepp::TakeObject, which makes the immediate changes, raises a global flag and starts
 * FreeHer; that coroutine later swaps the caged figure for the free one in the same pose.
 * H_TriggerGranny waits for the free figure and opens the doors, while H_TriggerGrannyHelp waits
 * for the player and gives a message. Both triggers remove their own object once they have acted.
 */
#include "game/chapters/halloween/Cage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/HalloweenGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

namespace {
constexpr const char* kBreak = "Sound/MetalBreak";

void SetShown(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Sets an absolute yaw and keeps the other two angles, so a repeated call gives the same pose
// instead of turning further.
void SetYaw(engine::GameObject* go, float yaw) {
    if (!go) return;
    engine::Vec3 euler = go->transform().eulerAngles();
    euler.y = yaw;
    go->transform().SetEulerAngles(euler);
}
}  // namespace

// ---------------------------------------------------------------- the chains

H_Cepp::H_Cepp()
    : ClickItem(ClickRow{.reach = kReach,
                         .tool = "Boltorez",
                         .noTool = {Show::Always, &VariblesGlobalText::Text111}}) {}

void H_Cepp::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("_MaReshetka", _MaReshetka)("_MaOriginal", _MaOriginal)("_Maska", _Maska)("_Orugie", _Orugie)("_Cep1", _Cep1)(
        "_Cep2", _Cep2)("_Cep3", _Cep3)("_Reshetka", _Reshetka)("_Prutiya", _Prutiya)("State", State);
}

void H_Cepp::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound(kBreak);
}

void H_Cepp::Start() {
    ClickItem::Start();
    // The free figure is in the scene from the beginning and stays hidden until FreeHer shows her.
    SetShown(_MaOriginal, false);
}

void H_Cepp::TakeObject() {
    // A further click during the two-second wait would otherwise start FreeHer a second time.
    // State is also a bound field, so scene data can mark the chains as cut already.
    if (State != 0) return;
    State = 1;
    SetShown(_Cep2, false);
    SetShown(_Cep3, false);
    // The obstacle is switched off at once, so it does not go on blocking navigation while the
    // grate falls.
    if (engine::GameObject* grate = _Reshetka.Get())
        if (auto* obstacle = grate->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(false);
    // Held still until now (kinematic), the grate and its rods fall.
    for (const engine::ObjectRef* part : {&_Reshetka, &_Prutiya})
        if (engine::GameObject* p = part->Get()) item::GiveBody(*p).isKinematic = false;
    item::PlaySound(*this, kBreak);
    // Raised at the cut, not at the swap, so code reading it sees her as free 2 s before the free
    // figure appears.
    HalloweenGlobal::_GrandMaFree = 1;
    StartCoroutine(FreeHer());
}

engine::Routine H_Cepp::FreeHer() {
    co_await engine::WaitForSeconds(kFreeAfter);
    for (const engine::ObjectRef* gone : {&_Reshetka, &_Prutiya, &_Maska, &_Orugie}) SetShown(*gone, false);
    engine::GameObject* free = _MaOriginal.Get();
    if (engine::GameObject* caged = _MaReshetka.Get()) {
        if (free) {
            // The pose is copied while the caged figure still exists and the free one is still
            // hidden, so she appears already in place. With no caged figure she appears where the
            // scene put her.
            free->transform().SetPosition(caged->transform().position());
            free->transform().SetRotation(caged->transform().rotation());
        }
        DeactivateAndDestroy(caged);
    }
    SetShown(_MaOriginal, true);
    SetShown(_Cep1, false);
}

// ---------------------------------------------------------------- the shed door

void H_TriggerGranny::Lookups(engine::LookupBinder& l) const {
    l.Object("GrandMAbot").Tag("Bot");
    // An empty name means a silent door; _OpenDoors makes the same test before playing, so what is
    // declared here matches what is used there.
    if (!_SoundDoor.empty()) l.Sound(_SoundDoor);
}

void H_TriggerGranny::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& go = other.gameObject();
    // Name and tag must both match, so neither the player nor another object tagged "Bot" opens
    // the doors.
    if (go.name() == "GrandMAbot" && go.CompareTag("Bot")) _OpenDoors();
}

// Also registered as an operation, so the doors can be opened by name without the trigger being
// entered.
void H_TriggerGranny::_OpenDoors() {
    SetYaw(_Door1.Get(), 180.f);
    SetYaw(_Door2.Get(), 0.f);
    if (engine::GameObject* lock = _Zamok.Get()) DeactivateAndDestroy(lock);
    if (!_SoundDoor.empty()) Instantiate(_SoundDoor, transform().position(), engine::IdentityQuat());
    // Comes last because the sound above still needs this object's position. Removing the trigger
    // also ends further openings through it.
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- her plea

void H_TriggerGrannyHelp::Lookups(engine::LookupBinder& l) const {
    l.Tag("Player");
    if (!_GrannyVoice.empty()) l.Sound(_GrannyVoice);
    DeclareInfobox(l);
}

void H_TriggerGrannyHelp::Start() {
    // Off and on again: a player already inside when the scene starts enters anew.
    if (auto* box = gameObject().GetComponent<engine::Collider>()) {
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
}

void H_TriggerGrannyHelp::OnTriggerEnter(engine::Collider& other) {
    if (_State != 0 || !other.gameObject().CompareTag("Player")) return;
    // Marked before the message and the voice, so a second entry before the object is gone does
    // not repeat them.
    _State = 1;
    ShowInfobox(*this, VariblesGlobalText::Text112);
    if (!_GrannyVoice.empty()) Instantiate(_GrannyVoice, transform().position(), engine::IdentityQuat());
    DeactivateAndDestroy(&gameObject());
}

OLDHOUSE_CLICK_ITEM(H_Cepp)
OLDHOUSE_REGISTER(H_TriggerGranny)
OLDHOUSE_OPERATION(H_TriggerGranny, _OpenDoors)
OLDHOUSE_REGISTER(H_TriggerGrannyHelp)

}  // namespace game
