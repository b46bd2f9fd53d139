#pragma once
// The player's input script: turns the touch sticks (phones) or the mouse and
// W/A/S/D (desktop) into the controller's movement axis and look axis. It runs
// before the controller on the same object, so the controller reads this
// frame's input.
#include "engine/core/Behaviour.h"

namespace engine {
class DynamicJoystick;
class FixedJoystick;
class Input;
}  // namespace engine

namespace game {

class FirstPersonController;

class MoveScript : public engine::Behaviour {
    OLDHOUSE_TYPE(MoveScript)
public:
    // Before FirstPersonController (order 0): the input of a frame is that frame's.
    static constexpr int kExecutionOrder = -1;

    // Set on the scene; when left unset, the scene's first stick of each kind.
    engine::Ref<engine::FixedJoystick> MoveJoystick;
    engine::Ref<engine::DynamicJoystick> TouchField;
    int StateW = 0;
    int StateS = 0;
    int StateA = 0;
    int StateD = 0;
    engine::Ref<FirstPersonController> fps;
    float halfScreenWidth = 0.f;
    int leftFingerId = -1;
    int rightFingerId = -1;
    float LeftControlhalfScreenWidth = 0.f;
    engine::Vec2 TMpDirection{0.f};

    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;

private:
    void ReadDesktop(const engine::Input& input, FirstPersonController& controller);
    void ReadPhone(FirstPersonController& controller);
    void FindSticks();
    // A caught player lets go of both sticks at once, finger on the screen or not.
    void ReleaseSticks(FirstPersonController& controller);
};

}  // namespace game
