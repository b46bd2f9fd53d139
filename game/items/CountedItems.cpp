#include "game/items/CountedItems.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void AmmoSMG::TakeObject() {
    if (VariblesGlobal::Ammo2 >= kFullMagazine) return;
    VariblesGlobal::Ammo2 = kFullMagazine;
    item::PlaySound(*this, "Sound/soundtakebullets");
}

void Battery::TakeObject() {
    item::PlaySound(*this, "Sound/soundtakebullets");
    ++VariblesGlobal::Ammo;
    item::ShowCount(*this, "IcoBulletText", VariblesGlobal::Ammo);
    ShowInfobox(*this, VariblesGlobalText::Text2);
    StateMessage = 1;
    DeactivateAndDestroy(&gameObject());
}

void BankaEnergy::TakeObject() {
    ++VariblesGlobal::BankaEnergy;
    item::ShowCount(*this, "TextBankaEnergy", VariblesGlobal::BankaEnergy);
    if (ShowInfoboxIfNone(*this, VariblesGlobalText::Text57)) StateMessage = 1;
    item::EnsureHudButton(*this, "UI/IcoBankaEnergy", "IcoBankaEnergy");
    DeactivateAndDestroy(&gameObject());
}

void Gvozi::TakeObject() {
    ShowInfobox(*this, VariblesGlobalText::Text45);
    VariblesGlobal::game2_Gvozdi = 1;
    DeactivateAndDestroy(&gameObject());
}

void PitardaB::TakeObject() {
    ++VariblesGlobal::colPitards;
    item::ShowCount(*this, "TextIcoPetard", VariblesGlobal::colPitards);
    ShowInfobox(*this, VariblesGlobalText::Text98);
    item::EnsureHudButton(*this, "UI/IcoPetard", "IcoPetard");
    item::PlaySound(*this, "Sound/SoundAction");
    item::HideThenDestroy(*this, gameObject(), 1.f);
}

OLDHOUSE_CLICK_ITEM(AmmoSMG)
OLDHOUSE_CLICK_ITEM(Battery)
OLDHOUSE_CLICK_ITEM(BankaEnergy)
OLDHOUSE_CLICK_ITEM(Gvozi)
OLDHOUSE_REGISTER(PitardaB)
OLDHOUSE_OPERATION(PitardaB, TakeObject)

}  // namespace game
