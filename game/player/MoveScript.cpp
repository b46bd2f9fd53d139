#include "game/player/MoveScript.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "game/core/Constants.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/ActionKeys.h"
#include "game/player/FPSController.h"
#include "game/player/FirstPersonController.h"

namespace game {

OLDHOUSE_REGISTER(MoveScript)

namespace {
// 1 from the frame the action's key goes down until the frame it comes up.
void TrackKey(const engine::Input& input, std::string_view action, int& state) {
    if (ActionKeyDown(input, action)) state = 1;
    if (ActionKeyUp(input, action)) state = 0;
}
}  // namespace

void MoveScript::Fields(engine::FieldBinder& f) { f("MoveJoystick", MoveJoystick)("TouchField", TouchField); }

void MoveScript::Start() {
    const engine::Input* input = world().system<engine::Input>();
    const engine::Vec2 screen = input ? input->screenSize() : engine::Vec2(0.f);
    halfScreenWidth = 0.5f * screen.x;
    LeftControlhalfScreenWidth = 0.25f * screen.x;
    leftFingerId = -1;
    rightFingerId = -1;
    fps = gameObject().GetComponent<FirstPersonController>();
    FindSticks();
}

void MoveScript::FindSticks() {
    // The HUD template carries the sticks; a scene that does not wire them gets its first ones.
    if (!MoveJoystick) MoveJoystick = FindObjectOfType<engine::FixedJoystick>();
    if (!TouchField) TouchField = FindObjectOfType<engine::DynamicJoystick>();
}

void MoveScript::Update() {
    FirstPersonController* controller = fps.Get();
    if (!controller) return;
    if (VariblesGlobal::_Device != "mobile") {
        if (const engine::Input* input = world().system<engine::Input>()) ReadDesktop(*input, *controller);
    } else {
        ReadPhone(*controller);
    }
    // The look does not scale with the frame time, so a stopped game (a panel
    // open over it) would still turn with the mouse: nothing turns while stopped.
    if (time().timeScale == 0.f) controller->m_MouseLook.LookAxis = engine::Vec2(0.f);
    const FPSController* player = FPSController::instance.Get();
    if (VariblesGlobal::_PlayerDeath || (player && player->PlayerState == PlayerStateConstants::Dead))
        ReleaseSticks(*controller);
}

void MoveScript::ReadDesktop(const engine::Input& input, FirstPersonController& controller) {
    controller.m_MouseLook.LookAxis = {input.GetAxisRaw("Mouse X"), input.GetAxisRaw("Mouse Y")};
    TrackKey(input, "Forward", StateW);
    TrackKey(input, "Back", StateS);
    TrackKey(input, "Right", StateD);
    TrackKey(input, "Left", StateA);
    controller.RunAxis = {static_cast<float>(StateD - StateA), static_cast<float>(StateW - StateS)};
}

void MoveScript::ReadPhone(FirstPersonController& controller) {
    if (!MoveJoystick || !TouchField) FindSticks();
    engine::FixedJoystick* move = MoveJoystick.Get();
    controller.RunAxis = move ? move->Direction() : engine::Vec2(0.f);
    // The view turns only in frames in which the look finger moved; a resting
    // finger, however far from where it landed, turns nothing.
    engine::DynamicJoystick* look = TouchField.Get();
    if (VariblesGlobal::Moved) {
        VariblesGlobal::Moved = false;
        controller.m_MouseLook.LookAxis = look ? look->Direction() : engine::Vec2(0.f);
    } else {
        controller.m_MouseLook.LookAxis = engine::Vec2(0.f);
    }
}

void MoveScript::ReleaseSticks(FirstPersonController& controller) {
    leftFingerId = -1;
    rightFingerId = -1;
    if (engine::FixedJoystick* move = MoveJoystick.Get()) move->Reset();
    if (engine::DynamicJoystick* look = TouchField.Get()) look->Reset();
    TMpDirection = engine::Vec2(0.f);
    controller.m_MouseLook.LookAxis = engine::Vec2(0.f);
    controller.RunAxis = engine::Vec2(0.f);
}

}  // namespace game
