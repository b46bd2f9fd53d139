#pragma once
// The pumpkins of the Halloween hunt. One breaks under a tap with the axe, the
// hammer, the crowbar or the knife, or under a bullet; each broken one counts
// towards the 15 the classic chapters' exits ask for during the hunt, says the
// count (or, where the scene has PumpkinMilestones, passes it on), and the 1st, 4th, 7th... leave an energy drink behind. What is left of
// it flies apart (PumkinBoom) and sinks away.
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>

namespace game {

class PumkinBreak : public ClickItem {
    OLDHOUSE_TYPE(PumkinBreak)
public:
    static constexpr int kDrinkEvery = 3;

    std::string scene;  // the scene it stands in, taken when it starts
    int Click = 0;      // 1 once broken: a bullet and a tap in one frame break it once

    PumkinBreak();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void TakeObject() override;
    // Every third pumpkin, from the first, leaves an energy drink.
    void _GetEnergetik();

protected:
    bool PressHandled() override;
    bool ReleaseBlocked() override { return !BreakerHeld(); }

private:
    static bool BreakerHeld();
};

// "PumpBoom": the pumpkin's four pieces, pushed apart when created, frozen with
// 5 s of their 7 left, sinking for the last 2 s, then gone.
class PumkinBoom : public engine::Behaviour {
    OLDHOUSE_TYPE(PumkinBoom)
public:
    engine::ObjectRef O1, O2, O3;
    float TimerDestroy = 7.f;
    float Speed1 = 100.f, Speed2 = 100.f, Speed3 = 100.f, Speed4 = 100.f;
    int State = 0;  // 1 once frozen

    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace game
