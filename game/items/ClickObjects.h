#pragma once
// The base of the world's clickables: items, doors, locks, vehicles, notes.
// Each subclass keeps its own Player and clickTime fields (their reach and
// release rules differ) and uses the shared rule in ClickRule.h.
#include "engine/core/Behaviour.h"

namespace game {

class ClickObjects : public engine::Behaviour {
public:
    // Press and release at once, so the action runs when the player is in reach.
    // An entry for scene bindings (buttons, animation events).
    virtual void _ClickAction() {}
};

}  // namespace game
