#pragma once
// Chapter 3's way out: the dynamite lit by the gate fence blows the gate, and
// the player runs for "final3". It listens for "BlowUpGate", which the
// dynamite raises; a scene without this behaviour has no gate to blow.
#include "engine/core/Behaviour.h"

namespace game {

class Game3BlownGate : public engine::Behaviour {
    OLDHOUSE_TYPE(Game3BlownGate)
public:
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnDestroy() override;
    // The dynamite went off by the fence.
    void BlowUpGate();
};

}  // namespace game
