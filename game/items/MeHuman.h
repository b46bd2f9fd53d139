#pragma once
// The hand controller of the classic chapters: aim ray, crosshair and label,
// ground kind, the held model and the drop protocol. One per chapter scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class MeHuman : public engine::Behaviour {
    OLDHOUSE_TYPE(MeHuman)
public:
    static inline MeHuman* instance = nullptr;

    // The world axe and hammer: their pick-ups register the picked object here,
    // because unlike the other items they are not found by one fixed name.
    engine::ObjectRef gm_axe;
    engine::ObjectRef gm_molotok;
};

}  // namespace game
