#pragma once
// The classic grandmother and her two later copies. Noise sources all over the
// house call the classic one by writing her shared walk target; the copies
// share walk targets of their own that nothing else writes.
#include "game/enemies/GrandmotherBase.h"

#include <glm/vec3.hpp>

namespace game {

class HumanMa : public GrandmotherBase {
    OLDHOUSE_TYPE(HumanMa)
public:
    // Shared by every grandmother of the scene and kept across scene changes.
    static inline glm::vec3 PositionGo{0.f};
    static inline glm::vec3 PositionOld{0.f};

    HumanMa();
    engine::Vec3& WalkTarget() override { return PositionGo; }
    engine::Vec3& LastPosition() override { return PositionOld; }
};

// Holds its animator in a field set on the template, never clears "die", and
// leaves counting the death to the HUD's skull through "PlayerDead".
class HumanMa_V2 : public GrandmotherBase {
    OLDHOUSE_TYPE(HumanMa_V2)
public:
    static inline glm::vec3 PositionGo{0.f};
    static inline glm::vec3 PositionOld{0.f};

    engine::Ref<engine::Animator> animator;

    HumanMa_V2();
    void Fields(engine::FieldBinder& f) override;
    engine::Vec3& WalkTarget() override { return PositionGo; }
    engine::Vec3& LastPosition() override { return PositionOld; }

protected:
    explicit HumanMa_V2(const GrandmotherTraits& traits) : GrandmotherBase(traits) {}
    engine::Animator* AnimatorInUse() const override;
};

// As the second copy, but it counts the death itself.
class HumanMa_V3 : public HumanMa_V2 {
    OLDHOUSE_TYPE(HumanMa_V3)
public:
    static inline glm::vec3 PositionGo{0.f};
    static inline glm::vec3 PositionOld{0.f};

    HumanMa_V3();
    engine::Vec3& WalkTarget() override { return PositionGo; }
    engine::Vec3& LastPosition() override { return PositionOld; }
};

}  // namespace game
