#pragma once
// Keys and tools that go into the player's hand, one at a time. A pick-up only
// writes the selection name into VariblesGlobal::SelectObject and hides the
// world object; the hand controller shows the held model and, on a drop or the
// next pick-up, puts this same object back at the drop anchor.
//
// What a pick-up does is the item's row of the item table (ItemTable.h). Most
// items are nothing but their row: HandItems.cpp registers one behaviour type
// per such row, under the row's `type`. The few classes below add behaviour of
// their own and take the rest from their row.
#include "game/items/ItemBase.h"
#include "game/items/ItemTable.h"

namespace game {

template <class Clickable>
class HandPickup : public Clickable {
public:
    // The drop-button guard's flag, for the rows that have the guard.
    bool ClickUI = false;

    void Fields(engine::FieldBinder& f) override {
        Clickable::Fields(f);
        if (row_.pickUp.guard) f("ClickUI", ClickUI);
    }
    void Lookups(engine::LookupBinder& l) const override {
        Clickable::Lookups(l);
        if (row_.pickUp.actionSound) l.Sound("Sound/SoundAction");
        item::DeclareSay(l, row_.pickUp.message);
    }
    void TakeObject() override;

protected:
    explicit HandPickup(const ItemRow& row)
        : Clickable(ClickRow{.reach = row.pickUp.reach, .release = row.pickUp.release}), row_(row) {}
    // The pick-up message; the gun and the pistol say theirs only the first time.
    virtual void PickUpMessage() { item::Say(*this, row_.pickUp.message); }
    bool ReleaseBlocked() override;

    const ItemRow& row_;
};

extern template class HandPickup<ClickItem>;
extern template class HandPickup<PlainClickItem>;

using HandItem = HandPickup<ClickItem>;

class GunSMG : public HandItem {
    OLDHOUSE_TYPE(GunSMG)
public:
    int State = 0;  // 1 once this gun has said its message
    GunSMG();
    void Fields(engine::FieldBinder& f) override {
        HandItem::Fields(f);
        f("State", State);
    }

protected:
    void PickUpMessage() override;
};

// The dog's meat: picked up like any item, or drugged by pressing it with the
// sleeping pills in hand.
class meat : public HandItem {
    OLDHOUSE_TYPE(meat)
public:
    engine::ObjectRef stablet;  // the pills shown on the meat, set on the scene
    meat();
    void Fields(engine::FieldBinder& f) override {
        HandItem::Fields(f);
        f("stablet", stablet);
    }
    // Drugging the meat says so.
    void Lookups(engine::LookupBinder& l) const override {
        HandItem::Lookups(l);
        DeclareInfobox(l);
    }
    void Start() override;
    void DisableTablet();

protected:
    bool PressHandled() override;
};

class Pistol : public HandItem {
    OLDHOUSE_TYPE(Pistol)
public:
    int StateText = 0;  // 1 once this pistol has said its message
    Pistol();
    void Fields(engine::FieldBinder& f) override {
        HandItem::Fields(f);
        f("StateText", StateText);
    }

protected:
    void PickUpMessage() override;
};

}  // namespace game
