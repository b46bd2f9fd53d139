#include "game/player/MouseLook.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PlayerSettings.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void MouseLook::Fields(engine::FieldBinder& f) {
    f("clampVerticalRotation", clampVerticalRotation)("MinimumX", MinimumX)("MaximumX", MaximumX)("smooth", smooth)(
        "smoothTime", smoothTime)("lockCursor", lockCursor);
}

void MouseLook::Init(const engine::Transform& character, const engine::Transform* camera) {
    m_CharacterTargetRot = character.localRotation();
    m_CameraTargetRot = camera ? camera->localRotation() : engine::IdentityQuat();
}

void MouseLook::LookRotation(engine::Transform& character, engine::Transform* camera, float deltaTime,
                             engine::Input* input) {
    const bool phone = VariblesGlobal::_Device == "mobile";
    // The look input is already a per-frame amount (a drag, a mouse movement),
    // so the frame time does not scale it.
    const float k = phone ? kPhoneFactor : kDesktopFactor;
    const float yaw = LookAxis.x * VariblesGlobal::Sensitivity * k;
    // The desktop player may have asked for the flight-stick pitch (mouse up looks down).
    const bool invert = !phone && playersettings::Current().invertY;
    const float pitch = LookAxis.y * VariblesGlobal::Sensitivity * k * (invert ? -1.f : 1.f);

    m_CharacterTargetRot = m_CharacterTargetRot * engine::AngleAxisDegrees(yaw, engine::axis::Up);
    // A positive turn about +X tips the view down, so looking up is a negative one.
    m_CameraTargetRot = m_CameraTargetRot * engine::AngleAxisDegrees(-pitch, engine::axis::Right);
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot, MinimumX, MaximumX);

    if (smooth) {
        const float t = smoothTime * deltaTime;
        character.SetLocalRotation(glm::slerp(character.localRotation(), m_CharacterTargetRot, t));
        if (camera) camera->SetLocalRotation(glm::slerp(camera->localRotation(), m_CameraTargetRot, t));
    } else {
        character.SetLocalRotation(m_CharacterTargetRot);
        if (camera) camera->SetLocalRotation(m_CameraTargetRot);
    }

    // A phone has no cursor to lock, and on a desktop playing the phone HUD the
    // mouse stands in for a finger, which a locked cursor would take away.
    if (input && !phone) UpdateCursorLock(*input);
}

void MouseLook::SetCursorLock(bool value, engine::Input* input) {
    lockCursor = value;
    if (!lockCursor && input) {
        input->SetCursorLocked(false);
        input->SetCursorVisible(true);
    }
}

void MouseLook::UpdateCursorLock(engine::Input& input) {
    if (!lockCursor) return;
    // Escape belongs to the pause panel, which frees the cursor while it is
    // open; freed here as well, the cursor would stay free after Resume.
    if (input.GetMouseButtonUp(0)) m_cursorIsLocked = true;
    input.SetCursorLocked(m_cursorIsLocked);
    input.SetCursorVisible(!m_cursorIsLocked);
}

engine::Quat MouseLook::ClampRotationAroundXAxis(engine::Quat q, float minDegrees, float maxDegrees) {
    // Scaled to w = 1, a turn about X alone has x = tan(angle / 2).
    if (std::fabs(q.w) < 1e-6f) return q;  // exactly upside down: no pitch to read
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.f;
    const float angle = std::clamp(2.f * glm::degrees(std::atan(q.x)), minDegrees, maxDegrees);
    q.x = std::tan(glm::radians(0.5f * angle));
    return glm::normalize(q);
}

}  // namespace game
