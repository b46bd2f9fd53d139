#pragma once
// Hiding in a cabinet. A press and quick release on the cabinet door (or the
// hand controller's use of it) puts the player inside: every sight test fails
// while VariblesGlobal::PlayerHide is set, and the view goes to the cabinet's
// own camera. Climbing in is refused while anyone has just seen the player,
// and it is loud: one time in three it calls the grandmother over.
//
// The leave button "UI/icoShowMe" (ShowMe) is the only way out.
#include "engine/core/Object.h"
#include "game/items/ClickObjects.h"
#include "game/items/ClickRule.h"

namespace engine {
class Camera;
}

namespace game {

class CameraHide : public ClickObjects {
    OLDHOUSE_TYPE(CameraHide)
public:
    static constexpr float kReach = 4.f;

    engine::ObjectRef Player;        // "FPSController", found at start
    engine::Ref<engine::Camera> Cam;  // the cabinet's own camera, on only while the player is inside
    float clickTime = click::kNeverPressed;
    bool CallGrandMA = true;  // whether climbing in can call the grandmother
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;

    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void _ClickAction() override;

    // Puts the player into this cabinet.
    void HideMe();

private:
    // Whether an adversary saw the player within the last second.
    static bool Watched();
};

// On the leave button: takes the player out of the cabinet whose camera it holds.
class ShowMe : public engine::Behaviour {
    OLDHOUSE_TYPE(ShowMe)
public:
    engine::Ref<engine::Camera> Cam;
    void Fields(engine::FieldBinder& f) override;

    void Update() override;
    void ShowMePls();
};

}  // namespace game
