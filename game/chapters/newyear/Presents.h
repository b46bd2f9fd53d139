#pragma once
// The twenty presents under the yard's trees and about the house. Each opens
// into one of three things, drawn with equal odds: an energy drink, a
// firecracker or coins, which drop out of it and are picked up as usual.
#include "game/items/ItemBase.h"

namespace game {

class NewYearPresent : public ClickItem {
    OLDHOUSE_TYPE(NewYearPresent)
public:
    static constexpr int kPresents = 20;
    static constexpr float kDropAbove = 0.5f;
    static constexpr float kDropSettles = 2.f;  // the gift's body, then it lies still
    static constexpr const char* kGifts[] = {"BankaEnergy", "PitardPresent", "Dollars"};

    int StateMessage = 0;

    NewYearPresent();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

}  // namespace game
