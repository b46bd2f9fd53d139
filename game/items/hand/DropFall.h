#pragma once
// A dropped item falls from the drop anchor to the floor under it and lies
// there, where the aim ray can find it again. The fall is scripted rather than
// left to the physics: a rolling key could end under the wardrobe for good.
#include "engine/core/Behaviour.h"

namespace game::hand {

class DropFall : public engine::Behaviour {
    OLDHOUSE_TYPE(DropFall)
public:
    static constexpr float kLongestFall = 12.f;  // deeper than any floor under a drop point

    // Sends item down to the floor below it; an item with nothing under it stays put.
    static void Start(engine::GameObject& item);

    void Update() override;

private:
    float restY_ = 0.f;
    float speed_ = 0.f;
};

}  // namespace game::hand
