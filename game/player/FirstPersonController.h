#pragma once
// Moves the player's body every frame from the input the movement script wrote:
// speed from posture, energy drinks, traps and hiding; a ground probe so the
// walk follows slopes; gravity while airborne; a footstep every 2 m in a
// straight line. The player cannot jump.
#include "engine/core/Behaviour.h"
#include "game/player/MouseLook.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class CharacterController;
}  // namespace engine

namespace game {

class FirstPersonController : public engine::Behaviour {
    OLDHOUSE_TYPE(FirstPersonController)
public:
    // Footstep groups in m_FootstepSounds, by the ground under the player (MeLand).
    static constexpr int kClipsPerGround = 4;
    static constexpr int kFootstepClips = 4 * kClipsPerGround;  // earth, wood, stone, other
    static constexpr float kStepDistance = 2.f;

    float m_RunSpeed = 0.f;
    float m_StickToGroundForce = 10.f;
    float m_GravityMultiplier = 2.f;
    MouseLook m_MouseLook;
    std::vector<std::string> m_FootstepSounds;
    engine::Ref<engine::Camera> m_Camera;
    engine::Vec2 m_Input{0.f};
    engine::Vec3 m_MoveDir{0.f};
    engine::Ref<engine::CharacterController> m_CharacterController;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Vec3 _OldPosition{0.f};
    engine::Vec2 RunAxis{0.f};

    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Start() override;
    void Update() override;

private:
    // The ground speed the global state asks for this frame; counts the trap down.
    static float RunSpeed(float deltaTime);
    engine::Vec3 DesiredMove() const;
    void PlayFootStepAudio();
};

}  // namespace game
