#pragma once
// The bot chapters' HUD, on their HUD canvas "Canvas": shows and hides the
// touch sticks, the aiming cross, the crouch, backpack, hand, drop and settings
// buttons and the lives counter. Cut-scenes hide the controls and give them
// back; the backpack stays away until the chapter switches it on.
//
// The canvas is also published as VariblesGlobal::_Canvas, where popups, the
// death camera and the bots put their panels: the bot chapters have no
// classic bootstrap to do it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class DynamicJoystick;
class FixedJoystick;
class Text;
}  // namespace engine

namespace game {

class BackpackManager;

class CanvasFPSController : public engine::Behaviour {
    OLDHOUSE_TYPE(CanvasFPSController)
public:
    // The HUD of the current scene, or none.
    static inline engine::Ref<CanvasFPSController> instance;

    engine::Ref<engine::FixedJoystick> MoveJoystick;      // phones only
    engine::Ref<engine::DynamicJoystick> RotateJoystick;  // the look area
    engine::Ref<BackpackManager> _BackPack;
    engine::ObjectRef _Hand;        // uses the item in the hand
    engine::ObjectRef _DropObject;  // drops the item in the hand
    engine::ObjectRef _Target;      // the aiming cross
    engine::ObjectRef _IcoSitDown;  // crouch
    engine::Ref<engine::Text> _Lifes;
    engine::ObjectRef _LifesGo;
    engine::ObjectRef _Setup;
    bool isShowhand = true;
    bool _StateHide = false;
    bool _BakcPackActivate = false;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void hideControll();
    void showControll();
    void _ShowBackPackIco();
    void _ShowHand();
    void _HideHand();
    void _ShowDrop();
    void _HideDrop();
    void _DropObjectFromHand();
    void _UpdateUiLifes();

private:
    void ShowMoveStick(bool shown);
    void ShowBackPack(bool shown);
};

}  // namespace game
