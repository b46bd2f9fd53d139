#pragma once
// Marks an object as aimable: the hand controller switches the crosshair when
// its aim ray meets one, and shows Desk as the label. Pickable items and most
// clickables carry one with an empty Desk (crosshair only) and Index 9999.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class ObjectDesk : public engine::Behaviour {
    OLDHOUSE_TYPE(ObjectDesk)
public:
    std::string Desk;
    int Index = 0;

    void Fields(engine::FieldBinder& f) override { f("Desk", Desk)("Index", Index); }
    void Start() override;

    // What the items and clickables add to themselves when they start.
    static ObjectDesk& AddUnlabelled(engine::GameObject& object);
};

}  // namespace game
