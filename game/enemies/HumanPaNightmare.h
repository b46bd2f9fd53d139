#pragma once
// The Nightmare-mode grandfather: no keys, his death camera set on his
// template, and the zones command him through his own static fields.
#include "game/enemies/GrandfatherBase.h"

#include <glm/vec3.hpp>

namespace game {

class HumanPaNightmare : public GrandfatherBase {
    OLDHOUSE_TYPE(HumanPaNightmare)
public:
    static inline bool CameraPosition = true;
    static inline glm::vec3 _PositionGo2{0.f};
    static inline int State2 = 0;

    HumanPaNightmare();
    void Fields(engine::FieldBinder& f) override;
    GrandfatherCalls Calls() const override { return {&State2, &_PositionGo2, &CameraPosition}; }

protected:
    engine::GameObject* FindDeathCamera() const override { return CameraGrandPA.Get(); }
    bool FindsDeathCameraByName() const override { return false; }
};

}  // namespace game
