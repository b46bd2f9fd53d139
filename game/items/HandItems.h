#pragma once
// Keys and tools that go into the player's hand, one at a time. A pick-up only
// writes the selection name into VariblesGlobal::SelectObject and hides the
// world object; the hand controller shows the held model and, on a drop or the
// next pick-up, puts this same object back at the drop anchor.
//
// The items differ only by one row of data, so each class below just names its
// row (in HandItems.cpp) and keeps the fields its kind has always had.
#include "game/items/ItemBase.h"

namespace game {

// What becomes of the world object when it is picked up.
enum class AfterPickUp : uint8_t {
    Hide,     // the usual: the hand controller shows it again on a drop
    Stay,     // the hand controller hides it (or a stand-in) itself
    Destroy,  // the drop creates a new one
};

// The hand controller slot an item registers itself in, for the items the
// controller cannot find by a fixed scene name.
enum class HandSlot : uint8_t { None, Axe, Molotok };

struct HandRow {
    const char* selectName = "";
    float reach = 3.f;
    Release release = Release::Rule;
    bool actionSound = false;      // "Sound/SoundAction" on pick-up
    bool ignoreWhileHeld = false;  // a second one while this name is held does nothing
    HandSlot slot = HandSlot::None;
    Message message{};
    AfterPickUp after = AfterPickUp::Hide;
};

template <class Clickable>
class HandPickup : public Clickable {
public:
    void TakeObject() override;

protected:
    explicit HandPickup(const HandRow& row)
        : Clickable(ClickRow{.reach = row.reach, .release = row.release}), row_(row) {}
    // The pick-up message; the gun and the pistol say theirs only the first time.
    virtual void PickUpMessage() { item::Say(*this, row_.message); }

    const HandRow row_;
};

extern template class HandPickup<ClickItem>;
extern template class HandPickup<PlainClickItem>;

using HandItem = HandPickup<ClickItem>;

// Items that must not be picked up again by pressing the drop button on top of them.
class GuardedHandItem : public HandItem {
public:
    bool ClickUI = false;
    void Fields(engine::FieldBinder& f) override {
        HandItem::Fields(f);
        f("ClickUI", ClickUI);
    }

protected:
    using HandItem::HandItem;
    bool ReleaseBlocked() override;
};

class Axe : public HandItem {
    OLDHOUSE_TYPE(Axe)
public:
    Axe();
};

class Boltorez : public HandItem {
    OLDHOUSE_TYPE(Boltorez)
public:
    Boltorez();
};

class canoePaddle : public HandItem {
    OLDHOUSE_TYPE(canoePaddle)
public:
    canoePaddle();
};

class Crowbar : public HandItem {
    OLDHOUSE_TYPE(Crowbar)
public:
    Crowbar();
};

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

class jerrycan : public HandItem {
    OLDHOUSE_TYPE(jerrycan)
public:
    jerrycan();
};

class KeyBlue : public HandItem {
    OLDHOUSE_TYPE(KeyBlue)
public:
    KeyBlue();
};

class keycar : public HandItem {
    OLDHOUSE_TYPE(keycar)
public:
    keycar();
};

// A plain behaviour: it answers presses but no scene binding.
class keycar2 : public HandPickup<PlainClickItem> {
    OLDHOUSE_TYPE(keycar2)
public:
    keycar2();
};

class KeyDark : public GuardedHandItem {
    OLDHOUSE_TYPE(KeyDark)
public:
    KeyDark();
};

class KeyGreen : public GuardedHandItem {
    OLDHOUSE_TYPE(KeyGreen)
public:
    KeyGreen();
};

class KeyRed : public GuardedHandItem {
    OLDHOUSE_TYPE(KeyRed)
public:
    KeyRed();
};

class Knife : public GuardedHandItem {
    OLDHOUSE_TYPE(Knife)
public:
    Knife();
};

class Kusachki : public GuardedHandItem {
    OLDHOUSE_TYPE(Kusachki)
public:
    Kusachki();
};

class lighter : public HandItem {
    OLDHOUSE_TYPE(lighter)
public:
    lighter();
};

class map : public HandItem {
    OLDHOUSE_TYPE(map)
public:
    map();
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
    void Start() override;
    void DisableTablet();

protected:
    bool PressHandled() override;
};

class medicaltabs : public HandItem {
    OLDHOUSE_TYPE(medicaltabs)
public:
    medicaltabs();
};

class Molotok : public HandItem {
    OLDHOUSE_TYPE(Molotok)
public:
    Molotok();
};

class Pistol : public GuardedHandItem {
    OLDHOUSE_TYPE(Pistol)
public:
    int StateText = 0;  // 1 once this pistol has said its message
    Pistol();
    void Fields(engine::FieldBinder& f) override {
        GuardedHandItem::Fields(f);
        f("StateText", StateText);
    }

protected:
    void PickUpMessage() override;
};

class Saw : public HandItem {
    OLDHOUSE_TYPE(Saw)
public:
    Saw();
};

class Screwdriver : public GuardedHandItem {
    OLDHOUSE_TYPE(Screwdriver)
public:
    Screwdriver();
};

class SkullKristraj : public HandItem {
    OLDHOUSE_TYPE(SkullKristraj)
public:
    SkullKristraj();
};

class tabcode : public HandItem {
    OLDHOUSE_TYPE(tabcode)
public:
    tabcode();
};

class wheel1 : public HandItem {
    OLDHOUSE_TYPE(wheel1)
public:
    wheel1();
};

class wheel2 : public HandItem {
    OLDHOUSE_TYPE(wheel2)
public:
    wheel2();
};

class WoodGM : public HandItem {
    OLDHOUSE_TYPE(WoodGM)
public:
    WoodGM();
};

class wrench01 : public GuardedHandItem {
    OLDHOUSE_TYPE(wrench01)
public:
    wrench01();
};

}  // namespace game
