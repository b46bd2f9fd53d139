#pragma once
// The Nightmare-mode grandmother; she answers the Nightmare noises only. Her
// death camera is set on her template rather than looked up by name.
#include "game/enemies/GrandmotherBase.h"

#include <glm/vec3.hpp>

namespace game {

class HumanMaNightmare : public GrandmotherBase {
    OLDHOUSE_TYPE(HumanMaNightmare)
public:
    static inline glm::vec3 PositionGo{0.f};
    static inline glm::vec3 PositionOld{0.f};

    HumanMaNightmare();
    void Fields(engine::FieldBinder& f) override;
    engine::Vec3& WalkTarget() override { return PositionGo; }
    engine::Vec3& LastPosition() override { return PositionOld; }

protected:
    engine::GameObject* FindDeathCamera() const override { return CameraGrandMA.Get(); }
    bool FindsDeathCameraByName() const override { return false; }
};

}  // namespace game
