/*
 * Decides what a click does on the two getaway cars, on the chained gates and on the button that
 * lowers a bookcase. A click runs its object's conditions from the top, and at a car the first one
 * unmet shows its message and ends the click. Both cars ask SantaCar whether Santa is near, and
 * the grandfather's car also reads the salute state kept by the igniter. Each car declares in
 * Lookups the same exit it later leaves by.
 */
#include "game/chapters/newyear/Escapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/chapters/newyear/Fireworks.h"
#include "game/enemies/SantaBot.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/escape/Leave.h"

namespace game {

namespace {
// The New Year is no chapter of the story: leaving it records no chapter reached.
const escape::Exit kByGrandpasCar{.level = 0, .scene = "newyearfinal"};
const escape::Exit kBySantasCar{.level = 0, .scene = "newyearfinal2"};
constexpr const char* kCarKey = "keycar";
constexpr const char* kPetrol = "jerrycan";
}  // namespace

// ---------------------------------------------------------------- both cars

void SantaCar::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("_Santa", _Santa)("buttonFireworks", buttonFireworks)("_Player", _Player);
}

void SantaCar::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    DeclareInfobox(l);
}

void SantaCar::Start() {
    ClickItem::Start();
    // A Santa set on the scene wins, and the search runs only when that reference is empty. It
    // happens once, here: with no SantaBot found, _Santa stays empty and SantaClose keeps
    // answering false, so neither car can leave.
    if (!_Santa.Get())
        if (SantaBot* santa = world().FindObjectOfType<SantaBot>()) _Santa = &santa->gameObject();
}

bool SantaCar::SantaClose() const {
    const engine::GameObject* santa = _Santa.Get();
    // The limit itself counts as close: at 10 units Santa can get in, at 10.1 he cannot.
    return santa && engine::Distance(santa->transform().position(), transform().position()) <= kSantaAtTheCar;
}

void SantaCar::SaySaveSanta() const { ShowInfobox(*this, VariblesGlobalText::Text110); }

// ---------------------------------------------------------------- the grandfather's car

NewYearCarEnd::NewYearCarEnd() : SantaCar(ClickRow{}) {}

void NewYearCarEnd::Lookups(engine::LookupBinder& l) const {
    SantaCar::Lookups(l);
    escape::DeclareLeave(l, kByGrandpasCar);
}

void NewYearCarEnd::TakeObject() {
    // The order picks the message: without the key and without the salute, the player hears about
    // the key alone.
    if (!item::Holding(kCarKey)) return (void)ShowInfobox(*this, VariblesGlobalText::Text94);
    if (StartFireworks::StateSalute != 1) return (void)ShowInfobox(*this, VariblesGlobalText::Text95);
    if (!SantaClose()) return SaySaveSanta();
    escape::Leave(*this, kByGrandpasCar);
}

OLDHOUSE_CLICK_ITEM(NewYearCarEnd)

// ---------------------------------------------------------------- Santa's car

NY_CarsSanta::NY_CarsSanta() : SantaCar(ClickRow{.reach = 5.f}) {}

void NY_CarsSanta::Lookups(engine::LookupBinder& l) const {
    SantaCar::Lookups(l);
    escape::DeclareLeave(l, kBySantasCar);
}

void NY_CarsSanta::TakeObject() {
    // Here Santa comes first, the reverse of the other car: with neither Santa nor petrol, the
    // player is told about Santa.
    if (!SantaClose()) return SaySaveSanta();
    if (!item::Holding(kPetrol)) return (void)ShowInfobox(*this, VariblesGlobalText::Text6);
    escape::Leave(*this, kBySantasCar);
}

OLDHOUSE_CLICK_ITEM(NY_CarsSanta)

// ---------------------------------------------------------------- the chained gates

NY_Cepi::NY_Cepi()
    : ClickItem(ClickRow{.tool = "Boltorez", .noTool = {Show::Always, &VariblesGlobalText::Text111}}) {}

void NY_Cepi::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("_Door1", _Door1)("_Door2", _Door2)("_SoundDoor", _SoundDoor)("_Player", _Player);
}

void NY_Cepi::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    // The gate's sound is optional: an empty name is neither declared here nor played in
    // TakeObject.
    if (!_SoundDoor.empty()) l.Sound(_SoundDoor);
}

void NY_Cepi::TakeObject() {
    // The turns below are relative, so a second run would swing the wings another 90 degrees.
    if (!gameObject().activeSelf()) return;
    const engine::Vec3 up(0.f, 1.f, 0.f);
    // The wings turn by opposite angles about the world's up axis, so they part like a double door
    // however each is tilted.
    if (engine::GameObject* wing = _Door1.Get()) wing->transform().Rotate(up, -kSwing, engine::Space::World);
    if (engine::GameObject* wing = _Door2.Get()) wing->transform().Rotate(up, kSwing, engine::Space::World);
    if (!_SoundDoor.empty()) item::PlaySound(*this, _SoundDoor);
    // The chains are this object: cut, they are gone.
    gameObject().SetActive(false);
}

OLDHOUSE_CLICK_ITEM(NY_Cepi)

// ---------------------------------------------------------------- the bookcase's button

ShkaffButton::ShkaffButton() : ClickItem(ClickRow{.release = Release::AnyTime}) {}

void ShkaffButton::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("bookHide", bookHide)("State", State);
}

void ShkaffButton::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object("bookHide").Sound("Sound/SoundComplete");
}

void ShkaffButton::Start() {
    ClickItem::Start();
    if (!bookHide.Get()) bookHide = Find("bookHide");
}

void ShkaffButton::TakeObject() {
    // State goes to 1 before the move, so the bookcase sinks once: from a height of 3 to 0.4, in a
    // single step. It is also a bound field, and a scene that sets it to 1 leaves the button dead.
    if (State != 0) return;
    State = 1;
    item::PlaySound(*this, "Sound/SoundComplete");
    if (engine::GameObject* bookcase = bookHide.Get())
        bookcase->transform().SetPosition(bookcase->transform().position() - engine::Vec3(0.f, kSlide, 0.f));
}

OLDHOUSE_CLICK_ITEM(ShkaffButton)

}  // namespace game
