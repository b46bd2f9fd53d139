#pragma once
// The stun gun comes in two parts found in the house and is put together at
// the workbench. The finished pistol "gm_Pistol" waits 100 m under its place
// on the bench from the start, out of reach, until the bench assembles it.
#include "engine/core/Math.h"
#include "game/items/ItemBase.h"

namespace game {

class PartPistol : public ClickItem {
    OLDHOUSE_TYPE(PartPistol)
public:
    PartPistol() : ClickItem({}) {}
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

class warbench : public ClickItem {
    OLDHOUSE_TYPE(warbench)
public:
    static constexpr float kStoreDepth = 100.f;
    static constexpr int kPartsNeeded = 2;

    engine::ObjectRef gm_pistol;
    engine::Vec3 PosPistol{0.f};
    int State = 0;  // 1 once the pistol is assembled
    warbench() : ClickItem({}) {}
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("State", State);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;
};

}  // namespace game
