#pragma once
// The zombie chapter's player carries the backpack from the first frame: the
// fuses after the first go into it. It switches the HUD's backpack on once the
// HUD has started (which hides it), hence the late execution order.
#include "engine/core/Behaviour.h"

namespace game {

class ZombieBackpackAtStart : public engine::Behaviour {
    OLDHOUSE_TYPE(ZombieBackpackAtStart)
public:
    static constexpr int kExecutionOrder = 1000;

    void Start() override;
};

}  // namespace game
