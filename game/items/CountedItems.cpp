/*
 * Carries out the pickup of counted items. Each TakeObject changes a global counter or flag and
 * then gives its feedback, such as a sound, a HUD count or a message; all but the ammunition then
 * remove their object. Each Lookups names what its TakeObject uses, so the two must change
 * together.
 */
#include "game/items/CountedItems.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {
namespace {
constexpr std::string_view kBulletsSound = "Sound/soundtakebullets";
}

void AmmoSMG::TakeObject() {
    // With a full magazine the click does nothing, not even a sound. Otherwise the count is set,
    // not added to: 12 rounds become 30, not 42.
    if (VariblesGlobal::Ammo2 >= kFullMagazine) return;
    VariblesGlobal::Ammo2 = kFullMagazine;
    item::PlaySound(*this, kBulletsSound);
}

void Battery::TakeObject() {
    item::PlaySound(*this, kBulletsSound);
    // Raised before ShowCount, so the label gets the new total.
    ++VariblesGlobal::Ammo;
    item::ShowCount(*this, "IcoBulletText", VariblesGlobal::Ammo);
    ShowInfobox(*this, VariblesGlobalText::Text2);
    StateMessage = 1;
    // Comes last, because the calls above still work through this object.
    DeactivateAndDestroy(&gameObject());
}

void BankaEnergy::TakeObject() {
    ++VariblesGlobal::BankaEnergy;
    item::ShowCount(*this, "TextBankaEnergy", VariblesGlobal::BankaEnergy);
    // StateMessage is set only when the call reports that it showed the message; Battery sets it
    // regardless.
    if (ShowInfoboxIfNone(*this, VariblesGlobalText::Text57)) StateMessage = 1;
    item::EnsureHudButton(*this, "UI/IcoBankaEnergy", "IcoBankaEnergy");
    DeactivateAndDestroy(&gameObject());
}

void Gvozi::TakeObject() {
    ShowInfobox(*this, VariblesGlobalText::Text45);
    // A flag rather than a count: taking a second one leaves it at 1.
    VariblesGlobal::game2_Gvozdi = 1;
    DeactivateAndDestroy(&gameObject());
}

void PitardaB::TakeObject() {
    ++VariblesGlobal::colPitards;
    item::ShowCount(*this, "TextIcoPetard", VariblesGlobal::colPitards);
    ShowInfobox(*this, VariblesGlobalText::Text98);
    item::EnsureHudButton(*this, "UI/IcoPetard", "IcoPetard");
    item::PlaySound(*this, "Sound/SoundAction");
    // Unlike the other items, this one is hidden first and destroyed after a delay of 1 s.
    item::HideThenDestroy(*this, gameObject(), 1.f);
}

// ---------------------------------------------------------------- what they look up

namespace {
// A HUD counter and button: the label may be missing, the button is made when it is.
void DeclareHudButton(engine::LookupBinder& l, std::string_view label, std::string_view button,
                      std::string_view templatePath) {
    l.Optional().Object(label).Optional().Object(button).Template(templatePath).Optional().Object("Canvas");
}
}  // namespace

void AmmoSMG::Lookups(engine::LookupBinder& l) const {
    // An override replaces the base version, so the base's own lookups must be called for here and
    // in the classes below.
    ClickItem::Lookups(l);
    l.Sound(kBulletsSound);
}

void Battery::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound(kBulletsSound).Optional().Object("IcoBulletText");
    DeclareInfobox(l);
}

void BankaEnergy::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    DeclareHudButton(l, "TextBankaEnergy", "IcoBankaEnergy", "UI/IcoBankaEnergy");
    DeclareInfobox(l, PopupParent::CanvasByName, true);
}

void Gvozi::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    DeclareInfobox(l);
}

void PitardaB::Lookups(engine::LookupBinder& l) const {
    PlainClickItem::Lookups(l);
    DeclareHudButton(l, "TextIcoPetard", "IcoPetard", "UI/IcoPetard");
    DeclareInfobox(l);
    l.Sound("Sound/SoundAction");
}

// PitardaB has another base class, so its type and its TakeObject operation are registered
// separately.
OLDHOUSE_CLICK_ITEM(AmmoSMG)
OLDHOUSE_CLICK_ITEM(Battery)
OLDHOUSE_CLICK_ITEM(BankaEnergy)
OLDHOUSE_CLICK_ITEM(Gvozi)
OLDHOUSE_REGISTER(PitardaB)
OLDHOUSE_OPERATION(PitardaB, TakeObject)

}  // namespace game
