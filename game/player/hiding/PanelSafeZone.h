#pragma once
// The rating panel a safe zone opens: a short plea to rate the game, a button
// to the store page and one to close it.
#include "engine/core/Behaviour.h"

namespace game {

class PanelSafeZone : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelSafeZone)
    void Lookups(engine::LookupBinder& l) const override;
public:
    void Start() override;
    // Opens the store page; the panel stays until closed.
    void RateIt();
    void CloseRate();
};

}  // namespace game
