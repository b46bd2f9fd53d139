#pragma once
// The look rotator the first-person controller owns: turns the body about the
// vertical axis and tilts the camera about its own horizontal axis, from the
// look input the movement script writes each frame. Not a behaviour: it runs
// inside the controller's frame, after the input and before the move.
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace engine {
class Input;
class Transform;
}  // namespace engine

namespace game {

class MouseLook {
public:
    // Degrees of turn per unit of look input (times Sensitivity): a full
    // look-stick deflection on a phone, one raw mouse unit on a desktop.
    static constexpr float kPhoneFactor = 25.f;
    static constexpr float kDesktopFactor = 4.f;

    bool clampVerticalRotation = true;
    float MinimumX = -90.f;
    float MaximumX = 90.f;
    bool smooth = false;
    float smoothTime = 5.f;
    bool lockCursor = true;
    engine::Quat m_CharacterTargetRot = engine::IdentityQuat();
    engine::Quat m_CameraTargetRot = engine::IdentityQuat();
    bool m_cursorIsLocked = true;
    engine::Vec2 LookAxis{0.f};

    // The settings a scene may override, bound into the owner's fields.
    void Fields(engine::FieldBinder& f);

    // Takes the current local rotations as the targets.
    void Init(const engine::Transform& character, const engine::Transform* camera);
    // Applies this frame's LookAxis. Without a camera only the body turns; without
    // input the cursor is left alone.
    void LookRotation(engine::Transform& character, engine::Transform* camera, float deltaTime,
                      engine::Input* input);
    // Turning the lock management off frees and shows the cursor at once.
    void SetCursorLock(bool value, engine::Input* input);

    // The pitch of q (a rotation about X only) held within min..max degrees.
    static engine::Quat ClampRotationAroundXAxis(engine::Quat q, float minDegrees, float maxDegrees);

private:
    void UpdateCursorLock(engine::Input& input);
};

}  // namespace game
