/*
 * Carries out the pick-up once a release has counted: the selection name is written, message and
 * sound follow, and the world object is hidden, destroyed or left. During static initialisation
 * the item table is walked and a type registered for each row marked Row or PlainRow, with
 * TakeObject bound by name. The gun, the pistol and the meat override single steps and inherit the
 * rest. VariblesGlobal::SelectObject is the state shared with the hand controller.
 */
#include "game/items/HandItems.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ClickRule.h"
#include "game/items/ItemRegistration.h"
#include "game/items/MeHuman.h"
#include "game/text/VariblesGlobalText.h"

#include <memory>

namespace game {

using Texts = VariblesGlobalText;

template <class Clickable>
void HandPickup<Clickable>::TakeObject() {
    const PickUpRow& pickUp = row_.pickUp;
    if (pickUp.ignoreWhileHeld && item::Holding(row_.selectName)) return;
    VariblesGlobal::SelectObject = row_.selectName;
    if (MeHuman* hand = MeHuman::instance.Get()) {
        // The hand table has no world item name for these two, so a drop finds the object through
        // these fields.
        if (pickUp.slot == HandSlot::Axe) hand->gm_axe = &this->gameObject();
        if (pickUp.slot == HandSlot::Molotok) hand->gm_molotok = &this->gameObject();
    }
    PickUpMessage();
    if (pickUp.actionSound) item::PlaySound(*this, "Sound/SoundAction");
    // Comes last because the message and the sound still use this component and its object's
    // position.
    switch (pickUp.after) {
        case AfterPickUp::Hide: this->gameObject().SetActive(false); break;
        case AfterPickUp::Destroy: this->DeactivateAndDestroy(&this->gameObject()); break;
        case AfterPickUp::Stay: break;
    }
}

template <class Clickable>
bool HandPickup<Clickable>::ReleaseBlocked() {
    if (!row_.pickUp.guard) return false;
    // Asked afresh on each release; true makes OnPointerUp return before TakeObject.
    ClickUI = click::PointerOnDropButton(*this);
    return ClickUI;
}

template class HandPickup<ClickItem>;
template class HandPickup<PlainClickItem>;

// ---------------------------------------------------------------- the items that are only their row

namespace {

// One class for every such row; each instance answers to its own row's type.
template <class Clickable>
class RowItem final : public HandPickup<Clickable> {
public:
    RowItem(const ItemRow& row, const engine::TypeInfo& type) : HandPickup<Clickable>(row), type_(type) {}
    const engine::TypeInfo& type() const override { return type_; }

private:
    const engine::TypeInfo& type_;
};

template <class Clickable>
const engine::TypeInfo& RegisterRow(const ItemRow& row) {
    using Item = RowItem<Clickable>;
    // The factory keeps a reference to the row, so the row must outlive the registration; a
    // temporary copy would dangle.
    const engine::TypeInfo& type = engine::TypeRegistry::Register<Item>(
        std::string(row.type), [&row](const engine::TypeInfo& t) { return std::make_unique<Item>(row, t); });
    engine::RegisterOperation(type, "TakeObject", [](engine::Component& c) { static_cast<Item&>(c).TakeObject(); });
    return type;
}

// Exists for the side effect of its initialiser, so ItemRows() must be usable before main starts.
[[maybe_unused]] const bool rowsRegistered = [] {
    for (const ItemRow& row : ItemRows()) {
        if (row.by == PickUpBy::Row) {
            const engine::TypeInfo& type = RegisterRow<ClickItem>(row);
            engine::RegisterOperation(type, "_ClickAction", [](engine::Component& c) {
                static_cast<RowItem<ClickItem>&>(c)._ClickAction();
            });
        } else if (row.by == PickUpBy::PlainRow) {
            RegisterRow<PlainClickItem>(row);
        }
    }
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- the few with more to them

GunSMG::GunSMG() : HandItem(ItemRowOf("GunSMG")) {}

void GunSMG::PickUpMessage() {
    if (State != 0) return;
    item::Say(*this, row_.pickUp.message);
    State = 1;
}

Pistol::Pistol() : HandItem(ItemRowOf("Pistol")) {}

void Pistol::PickUpMessage() {
    // The flag is set only if the popup went up, so a message held back by another popup gets its
    // chance at the next pick-up.
    if (StateText == 0 && item::Say(*this, row_.pickUp.message)) StateText = 1;
}

meat::meat() : HandItem(ItemRowOf("meat")) {}

void meat::Start() {
    HandItem::Start();
    if (VariblesGlobal::MeatTablet == 0) DisableTablet();
}

void meat::DisableTablet() {
    if (engine::GameObject* pills = stablet.Get()) pills->SetActive(false);
}

// True ends OnPointerDown before AcceptPress; false lets the press go on as an ordinary pick-up.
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

OLDHOUSE_CLICK_ITEM(GunSMG)
OLDHOUSE_CLICK_ITEM(meat)
OLDHOUSE_OPERATION(meat, DisableTablet)
OLDHOUSE_CLICK_ITEM(Pistol)

}  // namespace game
