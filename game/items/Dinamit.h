#pragma once
// The dynamite: a hand item like the others, and with the lighter in hand,
// lit where it lies. Near the gate fence it raises "BlowUpGate", which the
// chapter 3 escape answers; with nobody listening, lighting it there does nothing.
#include "game/items/HandItems.h"

namespace game {

class Dinamit : public HandItem {
    OLDHOUSE_TYPE(Dinamit)
public:
    static constexpr float kFenceReach = 5.f;

    engine::ObjectRef Zabor1;  // the gate fence
    int State = 0;
    Dinamit();
    void Fields(engine::FieldBinder& f) override {
        HandItem::Fields(f);
        f("Zabor1", Zabor1)("State", State);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;

private:
    void Light();
    bool PlayerNearFence() const;
};

}  // namespace game
