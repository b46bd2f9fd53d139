/*
 * Carries the salute from found fireworks to the lit show through two shared counters. Picking one
 * up raises NewYearFireWorks, a stand raises NewYearFireWorksSetup as long as it is behind the
 * first, and the igniter needs the second to reach three. Once lit, the igniter's Update runs two
 * clocks, one for the repeated calls to the grown-ups and one for the long bangs.
 */
#include "game/chapters/newyear/Fireworks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/chapters/final/FinaleKit.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon2.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

#include <string>

namespace game {

namespace {
using VG = VariblesGlobal;
constexpr const char* kFoundSound = "Sound/SoundAction";
constexpr const char* kLitSound = "Sound/BoomBoomBoomStart";
constexpr const char* kDog = "DogGrandPa";
constexpr float kGoneAfter = 1.f;
// The grandfather's command to walk to _PositionGo2.
constexpr int kPaToPoint = 3;

// A viewing point left unset falls back to the given position, which for the calls is the
// igniter's own.
engine::Vec3 PositionOf(const engine::ObjectRef& point, const engine::Vec3& otherwise) {
    const engine::GameObject* go = point.Get();
    return go ? go->transform().position() : otherwise;
}
}  // namespace

// ---------------------------------------------------------------- a firework lying about

Fireworks::Fireworks() : ClickItem(ClickRow{}) {}

void Fireworks::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound(kFoundSound);
    DeclareInfobox(l);
}

void Fireworks::TakeObject() {
    if (taken_) return;
    taken_ = true;
    // Counted before the message is built, so the first find reads 1/3.
    ++VG::NewYearFireWorks;
    ShowInfobox(*this, VariblesGlobalText::Text90 + " " + std::to_string(VG::NewYearFireWorks) + "/" +
                           std::to_string(kNeeded));
    item::HideThenDestroy(*this, gameObject(), kGoneAfter);
    item::PlaySound(*this, kFoundSound);
}

OLDHOUSE_CLICK_ITEM(Fireworks)

// ---------------------------------------------------------------- a stand

SetupFireworks::SetupFireworks() : ClickItem(ClickRow{}) {}

void SetupFireworks::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("sFireworks", sFireworks)("State", State);
}

void SetupFireworks::Start() {
    ClickItem::Start();
    // Every stand zeroes the shared count, so all of them must have started before the first
    // firework is set up.
    VG::NewYearFireWorksSetup = 0;
    if (engine::GameObject* installed = sFireworks.Get()) installed->SetActive(false);
}

void SetupFireworks::TakeObject() {
    // The difference between the counters is what the player still carries. With 2 found and 1 set
    // up, this stand takes one; the next click sees 2 against 2 and does nothing, without a
    // message.
    if (State != 0 || VG::NewYearFireWorksSetup >= VG::NewYearFireWorks) return;
    State = 1;
    finale::Show(sFireworks);
    ++VG::NewYearFireWorksSetup;
    // Each stand takes one: it answers no more clicks.
    Destroy(this);
}

OLDHOUSE_CLICK_ITEM(SetupFireworks)

// ---------------------------------------------------------------- the igniter

StartFireworks::StartFireworks() : ClickItem(ClickRow{}) {}

void StartFireworks::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("bookHide", bookHide)("BigFire", BigFire)("SoundBoomBoom", SoundBoomBoom)("_PosSalut", _PosSalut)(
        "_PosSalut2", _PosSalut2)("_PosSalut3", _PosSalut3)("TimerGo", TimerGo)("TimerSound", TimerSound)("State",
                                                                                                            State);
}

void StartFireworks::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object("bookHide").Object("Salut").Object("SoundBoomBoom").Object(kDog).Sound(kLitSound);
    DeclareInfobox(l);
}

void StartFireworks::Start() {
    ClickItem::Start();
    // StateSalute is static and outlives the scene, so a new visit has to begin unlit; the
    // grandfather's car reads it too.
    StateSalute = 0;
    bookHide = Find("bookHide");
    BigFire = finale::FindHidden(*this, "Salut");
    SoundBoomBoom = finale::FindHidden(*this, "SoundBoomBoom");
}

void StartFireworks::TakeObject() {
    if (StateSalute != 0) return;
    if (VG::NewYearFireWorksSetup < Fireworks::kNeeded) {
        ShowInfobox(*this, VariblesGlobalText::Text91);
        return;
    }
    // StateSalute tells the other classes and blocks a second lighting, while State starts this
    // object's clocks in Update.
    StateSalute = 1;
    State = 1;
    DeactivateAndDestroy(Find(kDog));
    finale::Show(BigFire);
    ShowInfobox(*this, VariblesGlobalText::Text92);
    item::PlaySound(*this, kLitSound);
}

void StartFireworks::Update() {
    if (State != 1) return;
    const float dt = time().deltaTime;
    TimerGo -= dt;
    if (TimerGo <= 0.f) {
        CallTheGrownUps();
        // The clock is set anew, not added to, so any overshoot of a frame is dropped: calls come
        // at about 5, 19 and 33 s after lighting.
        TimerGo = kCallEvery;
    }
    // Runs out once: the bangs start on the frame that crosses zero, and from then on the outer
    // test fails.
    if (TimerSound > 0.f) {
        TimerSound -= dt;
        if (TimerSound <= 0.f) finale::Show(SoundBoomBoom);
    }
}

// The orders go out through static members, so no reference to the grown-ups is needed. The
// grandmother gets only a point here, while the other two are also switched to a walking state.
void StartFireworks::CallTheGrownUps() {
    const engine::Vec3 here = transform().position();
    GrandPaSon2::_PositionGo2 = PositionOf(_PosSalut, here);
    GrandPaSon2::_State2 = GrandPaSon2::kGoToPoint;
    HumanMa::PositionGo = PositionOf(_PosSalut2, here);
    HumanPa::_PositionGo2 = PositionOf(_PosSalut3, here);
    HumanPa::State2 = kPaToPoint;
}

OLDHOUSE_CLICK_ITEM(StartFireworks)

}  // namespace game
