/*
 * Turns the axes written from outside into one character move per frame. Update takes the speed
 * from the global state, turns the body, shapes the input, bends it along the ground and hands the
 * result to the character controller. The look comes before the move because DesiredMove reads the
 * body's forward and right axes, which must already hold this frame's heading. m_MoveDir lives
 * across frames so that falling speed can build up.
 */
#include "game/player/FirstPersonController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PlayerSettings.h"

#include <utility>

namespace game {

OLDHOUSE_REGISTER(FirstPersonController)

namespace {
constexpr float kTinyLength = 0.00001f;
}  // namespace

void FirstPersonController::Fields(engine::FieldBinder& f) {
    f("m_StickToGroundForce", m_StickToGroundForce)("m_GravityMultiplier", m_GravityMultiplier)(
        "m_FootstepSounds", m_FootstepSounds);
    m_MouseLook.Fields(f);
}

std::optional<std::string> FirstPersonController::Validate() const {
    // No clips at all is a silent walker (test rigs); anything else must fill every group.
    if (!m_FootstepSounds.empty() && m_FootstepSounds.size() != kFootstepClips)
        return "field \"m_FootstepSounds\": expected 16 clips (four each for earth, wood, stone and other ground), got " +
               std::to_string(m_FootstepSounds.size());
    return std::nullopt;
}

void FirstPersonController::Start() {
    m_CharacterController = gameObject().GetComponent<engine::CharacterController>();
    m_AudioSource = gameObject().GetComponent<engine::AudioSource>();
    m_Camera = engine::Camera::Main(world());
    engine::Camera* camera = m_Camera.Get();
    // The look targets start as identity; without this the first LookRotation would snap the body
    // and camera away from the rotation the scene gave them.
    m_MouseLook.Init(transform(), camera ? &camera->transform() : nullptr);
    // The desktop player's field of view; the phone keeps the scene's.
    if (camera && VariblesGlobal::_Device != "mobile")
        camera->fieldOfView = static_cast<float>(playersettings::Current().fieldOfView);
}

// Later rules override earlier ones: a trap replaces the posture speed with 1, and hiding replaces
// both with 0 while the trap still counts down. With EnergySpeed 2, PositionUP gives 2 + 4 = 6 and
// otherwise 0.5 * 2 + 2 = 3.
float FirstPersonController::RunSpeed(float deltaTime) {
    float speed = VariblesGlobal::PositionUP ? VariblesGlobal::EnergySpeed + 4.f
                                             : 0.5f * VariblesGlobal::EnergySpeed + 2.f;
    if (VariblesGlobal::_TimerTrap > 0.f) {
        VariblesGlobal::_TimerTrap -= deltaTime;
        speed = 1.f;
    }
    if (VariblesGlobal::PlayerHide == 1) speed = 0.f;
    return speed;
}

engine::Vec3 FirstPersonController::DesiredMove() const {
    const engine::Transform& body = transform();
    engine::Vec3 move = body.forward() * m_Input.y + body.right() * m_Input.x;
    if (engine::CharacterController* cc = m_CharacterController.Get()) {
        auto& physics = engine::Physics::Of(world());
        // Probes half the controller's height downwards with its own radius; ignoring triggers
        // keeps trigger volumes from passing as ground. Subtracting the part of the move along the
        // hit normal leaves it lying in the ground plane.
        if (auto hit = physics.SphereCast(body.position(), cc->radius(), -engine::axis::Up, 0.5f * cc->height(),
                                          engine::kAllLayers, engine::QueryTriggers::Ignore))
            move -= hit->normal * glm::dot(move, hit->normal);
    }
    // The ground only turns the move along the slope; its length stays the
    // input's, so a half-pushed stick walks at half speed.
    const float length = glm::length(move);
    // Standing still gives zero length, which the division below could not take.
    if (length <= kTinyLength) return engine::Vec3(0.f);
    // If the projection shortened an input of length 0.5 to 0.4, the factor 1.25 brings it back to
    // 0.5.
    return move * (glm::length(m_Input) / length);
}

void FirstPersonController::Update() {
    const float dt = time().deltaTime;
    m_RunSpeed = RunSpeed(dt);

    engine::Camera* camera = m_Camera.Get();
    m_MouseLook.LookRotation(transform(), camera ? &camera->transform() : nullptr, dt,
                             world().system<engine::Input>());

    m_Input = RunAxis;
    const float lengthSquared = glm::dot(m_Input, m_Input);
    // Only inputs longer than 1 are shortened, so a diagonal of (1, 1) becomes about (0.71, 0.71)
    // and is no faster than walking straight. Shorter ones keep their length for a slow walk.
    if (lengthSquared > 1.f) m_Input = glm::normalize(m_Input);
    else if (lengthSquared < kTinyLength * kTinyLength) m_Input = engine::Vec2(0.f);

    const engine::Vec3 move = DesiredMove();
    // Only x and z are replaced; y carries the falling speed from the last frame.
    m_MoveDir.x = move.x * m_RunSpeed;
    m_MoveDir.z = move.z * m_RunSpeed;

    engine::CharacterController* cc = m_CharacterController.Get();
    if (!cc) return;
    // On the ground the downward speed is set rather than added to, so it cannot pile up while
    // walking. In the air gravity accumulates, starting from that same downward speed when the
    // player steps off an edge.
    if (cc->isGrounded())
        m_MoveDir.y = -m_StickToGroundForce;
    else
        m_MoveDir += engine::Physics::Of(world()).gravity * m_GravityMultiplier * dt;
    cc->Move(m_MoveDir * dt);

    // Read after Move, so the stride counts the distance really covered: walking against a wall
    // makes no steps.
    const engine::Vec3 position = transform().position();
    if (engine::Distance(position, _OldPosition) > kStepDistance) {
        _OldPosition = position;
        PlayFootStepAudio();
    }
}

void FirstPersonController::PlayFootStepAudio() {
    engine::AudioSource* source = m_AudioSource.Get();
    if (!source || m_FootstepSounds.size() != kFootstepClips) return;
    // Any MeLand value without a case below uses the last group, the one for other ground.
    int group = 3;
    switch (VariblesGlobal::MeLand) {
        case 1: group = 0; break;  // earth
        case 2: group = 1; break;  // wood
        case 3: group = 2; break;  // stone
    }
    // Never the first of the group: it holds the clip played last.
    const size_t first = static_cast<size_t>(group * kClipsPerGround);
    // With MeLand 2 the group is 1, first is 4 and the pick starts at 5.
    const size_t pick = first + static_cast<size_t>(random().Range(1, kClipsPerGround));
    source->PlayOneShot(m_FootstepSounds[pick]);
    // The swap stays inside one group, so the vector's division into blocks of four holds however
    // often it is shuffled.
    std::swap(m_FootstepSounds[pick], m_FootstepSounds[first]);
}

}  // namespace game
