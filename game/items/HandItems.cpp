#include "game/items/HandItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ClickRule.h"
#include "game/items/MeHuman.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

using Texts = VariblesGlobalText;

template <class Clickable>
void HandPickup<Clickable>::TakeObject() {
    if (row_.ignoreWhileHeld && item::Holding(row_.selectName)) return;
    VariblesGlobal::SelectObject = row_.selectName;
    if (MeHuman* hand = MeHuman::instance) {
        if (row_.slot == HandSlot::Axe) hand->gm_axe = &this->gameObject();
        if (row_.slot == HandSlot::Molotok) hand->gm_molotok = &this->gameObject();
    }
    PickUpMessage();
    if (row_.actionSound) item::PlaySound(*this, "Sound/SoundAction");
    switch (row_.after) {
        case AfterPickUp::Hide: this->gameObject().SetActive(false); break;
        case AfterPickUp::Destroy: this->DeactivateAndDestroy(&this->gameObject()); break;
        case AfterPickUp::Stay: break;
    }
}

template class HandPickup<ClickItem>;
template class HandPickup<PlainClickItem>;

bool GuardedHandItem::ReleaseBlocked() {
    ClickUI = click::PointerOnDropButton(*this);
    return ClickUI;
}

// ---------------------------------------------------------------- the rows

namespace {
constexpr Message IfNoPopup(const std::string& text) { return {Show::IfNoPopup, &text}; }
constexpr Message Always(const std::string& text) { return {Show::Always, &text}; }
}  // namespace

Axe::Axe()
    : HandItem({.selectName = "Axe", .actionSound = true, .ignoreWhileHeld = true, .slot = HandSlot::Axe}) {}
Boltorez::Boltorez() : HandItem({.selectName = "Boltorez", .actionSound = true}) {}
canoePaddle::canoePaddle() : HandItem({.selectName = "canoePaddle"}) {}
Crowbar::Crowbar() : HandItem({.selectName = "Crowbar", .actionSound = true}) {}
GunSMG::GunSMG() : HandItem({.selectName = "GunSMG"}) {}
jerrycan::jerrycan() : HandItem({.selectName = "jerrycan", .message = IfNoPopup(Texts::Text16)}) {}
KeyBlue::KeyBlue() : HandItem({.selectName = "KeyBlue", .actionSound = true}) {}
keycar::keycar() : HandItem({.selectName = "keycar"}) {}
keycar2::keycar2() : HandPickup({.selectName = "keycar2"}) {}
KeyDark::KeyDark() : GuardedHandItem({.selectName = "KeyDark"}) {}
KeyGreen::KeyGreen() : GuardedHandItem({.selectName = "KeyGreen", .actionSound = true}) {}
KeyRed::KeyRed() : GuardedHandItem({.selectName = "KeyRed", .actionSound = true}) {}
Knife::Knife() : GuardedHandItem({.selectName = "Knife"}) {}
Kusachki::Kusachki() : GuardedHandItem({.selectName = "Kusachki", .actionSound = true}) {}
lighter::lighter() : HandItem({.selectName = "lighter", .release = Release::AnyTime}) {}
map::map() : HandItem({.selectName = "map"}) {}
// The hand controller hides "gm_meat" itself and keeps it where the dog looks for it.
meat::meat() : HandItem({.selectName = "meat", .message = Always(Texts::Text86), .after = AfterPickUp::Stay}) {}
medicaltabs::medicaltabs() : HandItem({.selectName = "medicaltabs", .message = Always(Texts::Text87)}) {}
Molotok::Molotok()
    : HandItem({.selectName = "Molotok", .actionSound = true, .ignoreWhileHeld = true, .slot = HandSlot::Molotok}) {}
Pistol::Pistol() : GuardedHandItem({.selectName = "Pistol", .actionSound = true}) {}
Saw::Saw() : HandItem({.selectName = "Saw"}) {}
Screwdriver::Screwdriver()
    : GuardedHandItem({.selectName = "Screwdriver", .actionSound = true, .message = IfNoPopup(Texts::Text21)}) {}
// The hand controller makes the skull models itself; the world skull goes for good.
SkullKristraj::SkullKristraj()
    : HandItem({.selectName = "Horcrux", .actionSound = true, .ignoreWhileHeld = true, .after = AfterPickUp::Destroy}) {}
tabcode::tabcode()
    : HandItem({.selectName = "Code", .actionSound = true, .message = Always(VariblesGlobal::CODEnumberGenerate)}) {}
wheel1::wheel1() : HandItem({.selectName = "wheel1", .message = IfNoPopup(Texts::Text16)}) {}
wheel2::wheel2() : HandItem({.selectName = "wheel2", .message = IfNoPopup(Texts::Text16)}) {}
// The board stays; the hand controller hides the sawn-off "gm_wood" while it is held.
WoodGM::WoodGM() : HandItem({.selectName = "Wood", .reach = 5.f, .after = AfterPickUp::Stay}) {}
wrench01::wrench01() : GuardedHandItem({.selectName = "wrench01"}) {}

// ---------------------------------------------------------------- the few with more to them

void GunSMG::PickUpMessage() {
    if (State != 0) return;
    ShowInfobox(*this, Texts::Text69);
    State = 1;
}

void Pistol::PickUpMessage() {
    if (StateText == 0 && ShowInfoboxIfNone(*this, Texts::Text3)) StateText = 1;
}

void meat::Start() {
    HandItem::Start();
    if (VariblesGlobal::MeatTablet == 0) DisableTablet();
}

void meat::DisableTablet() {
    if (engine::GameObject* pills = stablet.Get()) pills->SetActive(false);
}

bool meat::PressHandled() {
    if (!item::Holding("medicaltabs") || !click::PlayerWithin(*this, Player, click_.reach)) return false;
    VariblesGlobal::MeatTablet = 1;
    if (engine::GameObject* pills = stablet.Get()) pills->SetActive(true);
    // The pills leave the hand: the hand controller puts them back at the drop anchor.
    VariblesGlobal::SelectObject.clear();
    VariblesGlobal::ActionDropDown = 1;
    ShowInfobox(*this, Texts::Text88);
    return true;
}

// ---------------------------------------------------------------- registration

OLDHOUSE_CLICK_ITEM(Axe)
OLDHOUSE_CLICK_ITEM(Boltorez)
OLDHOUSE_CLICK_ITEM(canoePaddle)
OLDHOUSE_CLICK_ITEM(Crowbar)
OLDHOUSE_CLICK_ITEM(GunSMG)
OLDHOUSE_CLICK_ITEM(jerrycan)
OLDHOUSE_CLICK_ITEM(KeyBlue)
OLDHOUSE_CLICK_ITEM(keycar)
OLDHOUSE_REGISTER(keycar2)
OLDHOUSE_OPERATION(keycar2, TakeObject)
OLDHOUSE_CLICK_ITEM(KeyDark)
OLDHOUSE_CLICK_ITEM(KeyGreen)
OLDHOUSE_CLICK_ITEM(KeyRed)
OLDHOUSE_CLICK_ITEM(Knife)
OLDHOUSE_CLICK_ITEM(Kusachki)
OLDHOUSE_CLICK_ITEM(lighter)
OLDHOUSE_CLICK_ITEM(map)
OLDHOUSE_CLICK_ITEM(meat)
OLDHOUSE_OPERATION(meat, DisableTablet)
OLDHOUSE_CLICK_ITEM(medicaltabs)
OLDHOUSE_CLICK_ITEM(Molotok)
OLDHOUSE_CLICK_ITEM(Pistol)
OLDHOUSE_CLICK_ITEM(Saw)
OLDHOUSE_CLICK_ITEM(Screwdriver)
OLDHOUSE_CLICK_ITEM(SkullKristraj)
OLDHOUSE_CLICK_ITEM(tabcode)
OLDHOUSE_CLICK_ITEM(wheel1)
OLDHOUSE_CLICK_ITEM(wheel2)
OLDHOUSE_CLICK_ITEM(WoodGM)
OLDHOUSE_CLICK_ITEM(wrench01)

}  // namespace game
