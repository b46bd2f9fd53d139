#pragma once
// Cut-scene pieces: chapter 1's opening walk, in which the grandparents carry
// the knocked-out player up to the children's room (seen from the carrier's
// arms, in letterbox, while they talk), and two small helpers that scenes use
// to time their clips and slide props into place.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class AnimationPlayer;
class NavMeshAgent;
}  // namespace engine

namespace game {

// On the character carrying the player. The intro ends when it is within
// kArrivedWithin of the bench, or when the skip panel removes it first.
class PromoStart : public engine::Behaviour {
    OLDHOUSE_TYPE(PromoStart)
public:
    static constexpr float kArrivedWithin = 3.f;
    static constexpr float kGrannySays = 1.f;   // seconds after the start
    static constexpr float kGrandpaSays = 6.f;

    engine::Ref<engine::NavMeshAgent> agent;  // its own when the scene sets none
    engine::Vec3 toPos{0.f};
    engine::ObjectRef mCanvasBlack;
    float TimerLeft = 0.f;
    int State = 0;  // the lines said so far
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
};

// Plays the named clips of its AnimationPlayer, each at its own second.
class PromoAllAnimation : public engine::Behaviour {
    OLDHOUSE_TYPE(PromoAllAnimation)
public:
    std::vector<std::string> nameAnim;
    std::vector<float> startAnim;  // seconds after the start, one per name
    engine::Ref<engine::AnimationPlayer> animator;  // its own when the scene sets none
    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Start() override;
    void PlayAnimation(const std::string& name);
};

// The desktop form of a cut-scene's skip button: its key presses the button on
// this object (the captured cursor cannot reach it).
class SkipKey : public engine::Behaviour {
    OLDHOUSE_TYPE(SkipKey)
public:
    std::string key = "Space";
    void Fields(engine::FieldBinder& f) override { f("key", key); }
    void Update() override;
};

// Glides straight to a point and lands exactly on it.
class PromoMovement : public engine::Behaviour {
    OLDHOUSE_TYPE(PromoMovement)
public:
    engine::Vec3 target{0.f};
    float speed = 5.f;  // metres per second
    void Fields(engine::FieldBinder& f) override { f("target", target)("speed", speed); }
    void Update() override;
};

}  // namespace game
