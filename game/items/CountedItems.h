#pragma once
// Things the player collects by count: ammunition, stun-gun charges, energy
// drinks, nails, firecrackers. Each raises a counter of the global state and
// goes away, except the ammunition box, which stays to refill the gun again.
#include "game/items/ItemBase.h"

namespace game {

// Refills the gun's magazine to full whenever it is not.
class AmmoSMG : public ClickItem {
    OLDHOUSE_TYPE(AmmoSMG)
public:
    static constexpr int kFullMagazine = 30;
    int StateMessage = 0;
    AmmoSMG() : ClickItem({.reach = 5.f}) {}
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("StateMessage", StateMessage);
    }
    void TakeObject() override;
    void Lookups(engine::LookupBinder& l) const override;
};

// A stun-gun charge.
class Battery : public ClickItem {
    OLDHOUSE_TYPE(Battery)
public:
    int StateMessage = 0;
    Battery() : ClickItem({}) {}
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("StateMessage", StateMessage);
    }
    void TakeObject() override;
    void Lookups(engine::LookupBinder& l) const override;
};

// An energy drink; the first one brings the drink button onto the HUD.
class BankaEnergy : public ClickItem {
    OLDHOUSE_TYPE(BankaEnergy)
public:
    int StateMessage = 0;
    BankaEnergy() : ClickItem({}) {}
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("StateMessage", StateMessage);
    }
    void TakeObject() override;
    void Lookups(engine::LookupBinder& l) const override;
};

// The nails the ladder of chapter 2 needs.
class Gvozi : public ClickItem {
    OLDHOUSE_TYPE(Gvozi)
public:
    Gvozi() : ClickItem({}) {}
    void TakeObject() override;
    void Lookups(engine::LookupBinder& l) const override;
};

// A firecracker; the first one brings the throw button onto the HUD. A plain
// behaviour, not a scene-bindable clickable.
class PitardaB : public PlainClickItem {
    OLDHOUSE_TYPE(PitardaB)
public:
    PitardaB() : PlainClickItem({}) {}
    void TakeObject() override;
    void Lookups(engine::LookupBinder& l) const override;
};

}  // namespace game
