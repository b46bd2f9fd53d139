#pragma once
// Small things of the house the player uses: boards nailed over a way through
// (knocked out with the axe, quietly), coins, the drink dispenser that takes
// them, a sandwich, a ventilation shaft that makes the player crouch, and a
// zone that wakes the adults.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

namespace game {

class IcoDown;

// Knocked out, the boards fall loose, stop blocking and vanish 4 s later.
class WoodBreak : public ClickItem {
    OLDHOUSE_TYPE(WoodBreak)
public:
    static constexpr float kVanishAfter = 4.f;
    bool SoundKick = true;  // kept for the scenes that set it: the boards are quiet whatever it holds
    int _State = 0;         // 1 once knocked out
    WoodBreak();
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("SoundKick", SoundKick)("_State", _State);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;

protected:
    bool PressHandled() override { return _State == 1; }
};

class Dollar : public ClickItem {
    OLDHOUSE_TYPE(Dollar)
public:
    static constexpr int kCoins = 10;
    Dollar();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

// Sells energy drinks at 5 coins each while it has any left.
class VendingVoda : public ClickItem {
    OLDHOUSE_TYPE(VendingVoda)
public:
    static constexpr int kPrice = 5;
    int StateMessage = 0;  // 1 once the first drink has said what it does
    int Cols = 5;          // drinks left
    VendingVoda();
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("StateMessage", StateMessage)("Cols", Cols);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

class EatSandvich : public ClickItem {
    OLDHOUSE_TYPE(EatSandvich)
public:
    EatSandvich();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

// Inside the shaft the crouch buttons hide; with _AutoSit the player crouches
// on the way in and stands on the way out.
class Ventilyaciya : public engine::Behaviour {
    OLDHOUSE_TYPE(Ventilyaciya)
public:
    bool _AutoSit = false;
    engine::Ref<IcoDown> _IcoDown;  // the crouch buttons' behaviour on "icoDownUp"
    void Fields(engine::FieldBinder& f) override { f("_AutoSit", _AutoSit); }
    void Lookups(engine::LookupBinder& l) const override { l.Object("icoDownUp"); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// The adults stay away (hidden, not running) until the player walks in here.
class ZoneActivateParents : public engine::Behaviour {
    OLDHOUSE_TYPE(ZoneActivateParents)
public:
    engine::ObjectRef GrandPA, GrandMA;
    void Lookups(engine::LookupBinder& l) const override { l.Object("GrandPA").Object("GrandMA"); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
