#pragma once
// A second car, wherever a scene parks one: its own key is all it needs, and
// it takes the player to chapter 1's finale. No pumpkin hunt holds it back.
#include "game/items/ItemBase.h"

namespace game {

class ActionCar2 : public PlainClickItem {
    OLDHOUSE_TYPE(ActionCar2)
public:
    ActionCar2();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
    void SoundComplete();
};

}  // namespace game
