#pragma once
// The rainbow chapter's grandmother and grandfather: the classic pair's
// designs (GrandmotherBase, GrandfatherBase) walking this level's patrol
// spots, commanded through statics of their own. A bullet does not take them
// out of the level: each lies as its body for a while and gets up again where
// it fell, so the boys keep an eye on the same two adults all along.
#include "game/enemies/GrandfatherBase.h"
#include "game/enemies/GrandmotherBase.h"

#include <glm/vec3.hpp>

namespace game {

// Lying knocked down: the body in the catcher's place, the catcher unseen and
// still until the time is up.
class LyingAdult {
public:
    // Called every frame of the fall; true in the frame the adult is up again.
    bool Lie(GrandparentBase& adult, const char* bodyTemplate, float deltaTime);
    // How long the fall that has just begun lasts; a bullet while lying changes nothing.
    void Knocked(float seconds);
    bool lying() const { return lying_; }

private:
    engine::ObjectRef body_;
    float timeLeft_ = 0.f;
    bool lying_ = false;
};

class RainBowGame_MA : public GrandmotherBase {
    OLDHOUSE_TYPE(RainBowGame_MA)
public:
    static constexpr float kDownTime = 10.f;
    static constexpr float kDownTimeSmg = 35.f;

    // Her walk target and last position, shared like the classic grandmother's.
    static inline glm::vec3 PositionGo{0.f};
    static inline glm::vec3 PositionOld{0.f};

    RainBowGame_MA();
    engine::Vec3& WalkTarget() override { return PositionGo; }
    engine::Vec3& LastPosition() override { return PositionOld; }

protected:
    void Fall() override;
    void KnockedDown(bool bySmg) override;

private:
    LyingAdult lying_;
};

class RainBowGame_PA : public GrandfatherBase {
    OLDHOUSE_TYPE(RainBowGame_PA)
public:
    static constexpr float kDownTime = 200.f;
    static constexpr float kDownTimeSmg = 25.f;

    static inline bool CameraPosition = true;
    static inline glm::vec3 _PositionGo2{0.f};
    static inline int State2 = 0;

    RainBowGame_PA();
    GrandfatherCalls Calls() const override { return {&State2, &_PositionGo2, &CameraPosition}; }

protected:
    void Fall() override;
    void KnockedDown(bool bySmg) override;

private:
    LyingAdult lying_;
};

}  // namespace game
