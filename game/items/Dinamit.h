#pragma once
// The dynamite: a hand item like the others, and with the lighter in hand,
// lit where it lies. Near the gate fence that blows the chapter 3 gate open.
#include "game/items/HandItems.h"

namespace game {

class Dinamit : public HandItem {
    OLDHOUSE_TYPE(Dinamit)
public:
    static constexpr float kFenceReach = 5.f;
    // The chapter 3 escape through the blown gate. The escape routes set it;
    // until they do, lighting the dynamite by the fence does nothing.
    static inline void (*BlowUpGate)(Dinamit&) = nullptr;

    engine::ObjectRef Zabor1;  // the gate fence
    int State = 0;
    Dinamit();
    void Fields(engine::FieldBinder& f) override {
        HandItem::Fields(f);
        f("Zabor1", Zabor1)("State", State);
    }
    void Start() override;
    void TakeObject() override;

private:
    void Light();
    bool PlayerNearFence() const;
};

}  // namespace game
