/*
 * Switches the HUD's widgets on and off and keeps three flags to restore them correctly:
 * _StateHide while the controls are hidden, _BakcPackActivate once the backpack is granted, and
 * isShowhand while the hand button is up. Awake publishes the canvas, Start sets the opening look
 * and subscribes the lives counter to ChangeLifes, and OnDestroy takes both the subscription and
 * the instance back. hideControll and showControll work as a pair around a cut-scene.
 */
#include "game/player/hud/CanvasFPSController.h"

#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/HudButtons.h"
#include "game/items/backpack/BackpackManager.h"
#include "game/player/FPSController.h"
#include "game/player/death/OverlayTemplates.h"

#include <string>

namespace game {

OLDHOUSE_REGISTER(CanvasFPSController)
OLDHOUSE_OPERATION(CanvasFPSController, hideControll)
OLDHOUSE_OPERATION(CanvasFPSController, showControll)
OLDHOUSE_OPERATION(CanvasFPSController, _ShowBackPackIco)
OLDHOUSE_OPERATION(CanvasFPSController, _ShowHand)
OLDHOUSE_OPERATION(CanvasFPSController, _HideHand)
OLDHOUSE_OPERATION(CanvasFPSController, _ShowDrop)
OLDHOUSE_OPERATION(CanvasFPSController, _HideDrop)
OLDHOUSE_OPERATION(CanvasFPSController, _DropObjectFromHand)
OLDHOUSE_OPERATION(CanvasFPSController, _UpdateUiLifes)

namespace {
constexpr const char* kDropSound = "E/Sounds/Action";

void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

template <class C>
void ShowOwner(const engine::Ref<C>& component, bool shown) {
    // Switches the object that carries the component, so the whole widget disappears and not just
    // its behaviour.
    if (C* c = component.Get()) c->gameObject().SetActive(shown);
}
}  // namespace

void CanvasFPSController::Fields(engine::FieldBinder& f) {
    f("MoveJoystick", MoveJoystick)("RotateJoystick", RotateJoystick)("_BackPack", _BackPack)("_Hand", _Hand)(
        "_DropObject", _DropObject)("_Target", _Target)("_IcoSitDown", _IcoSitDown)("_Lifes", _Lifes)(
        "_LifesGo", _LifesGo)("_Setup", _Setup)("isShowhand", isShowhand)("_StateHide", _StateHide)(
        "_BakcPackActivate", _BakcPackActivate);
}

void CanvasFPSController::Lookups(engine::LookupBinder& l) const { l.Sound(kDropSound); }

// Published before any Start: a bot or a popup may want the HUD in its own first frame.
void CanvasFPSController::Awake() {
    instance = this;
    VariblesGlobal::_Canvas = &gameObject();
}

// The backpack starts hidden, unless a chapter behaviour already switched it on
// in a Start of its own that ran before this one.
void CanvasFPSController::Start() {
    instance = this;
    ShowBackPack(_BakcPackActivate);
    // isShowhand is true by default, which lets this call pass the guard in _HideHand and really
    // hide the button. If it began false, a button visible in the scene would stay visible.
    _HideHand();
    _HideDrop();
    Show(_Target, true);
    Show(_LifesGo, true);
    // Fills the counter once by hand, since ChangeLifes comes only with a later change.
    _UpdateUiLifes();
    EventManager::Subscribe(GameEvents::ChangeLifes, EventAction::Of<&CanvasFPSController::_UpdateUiLifes>(this));
}

void CanvasFPSController::Update() {
    if (HotKeyDown(*this, "Drop")) _DropObjectFromHand();
}

void CanvasFPSController::OnDestroy() {
    // Must name the same method and object as the subscription in Start, or the event would go on
    // calling a destroyed HUD.
    EventManager::Unsubscribe(GameEvents::ChangeLifes, EventAction::Of<&CanvasFPSController::_UpdateUiLifes>(this));
    // Cleared only if it still points here, so a HUD that has published itself in the meantime
    // keeps its place.
    if (instance == this) instance.Reset();
}

void CanvasFPSController::ShowMoveStick(bool shown) {
    // On other devices the stick is neither shown nor hidden, so it keeps the state the scene gave
    // it.
    if (VariblesGlobal::_Device == "mobile") ShowOwner(MoveJoystick, shown);
}

void CanvasFPSController::ShowBackPack(bool shown) { ShowOwner(_BackPack, shown); }

// The hand button goes through _HideHand, so that a later _ShowHand (after
// showControll) brings it back instead of finding it "already shown".
void CanvasFPSController::hideControll() {
    _StateHide = true;
    ShowMoveStick(false);
    ShowOwner(RotateJoystick, false);
    Show(_Target, false);
    Show(_IcoSitDown, false);
    ShowBackPack(false);
    Show(_LifesGo, false);
    Show(_Setup, false);
    _HideDrop();
    _HideHand();
}

// The hand and drop buttons are not brought back here; they wait for the next _ShowHand and
// _ShowDrop. _StateHide has to be cleared for _ShowHand to work again.
void CanvasFPSController::showControll() {
    _StateHide = false;
    ShowMoveStick(true);
    ShowOwner(RotateJoystick, true);
    Show(_IcoSitDown, true);
    // Passes the flag and not true, so a backpack that was never granted stays hidden after a
    // cut-scene.
    ShowBackPack(_BakcPackActivate);
    Show(_Target, true);
    Show(_LifesGo, true);
    Show(_Setup, true);
}

void CanvasFPSController::_ShowBackPackIco() {
    // Remembered as well as shown, so that Start and showControll, which both apply this flag, do
    // not hide the backpack again.
    _BakcPackActivate = true;
    ShowBackPack(true);
    if (BackpackManager* backpack = _BackPack.Get()) backpack->_initialization();
}

void CanvasFPSController::_ShowHand() {
    // A request made while the controls are hidden is dropped, not stored, so it has to be
    // repeated after showControll.
    if (_StateHide || isShowhand) return;
    Show(_Hand, true);
    isShowhand = true;
}

void CanvasFPSController::_HideHand() {
    if (!isShowhand) return;
    Show(_Hand, false);
    isShowhand = false;
}

void CanvasFPSController::_ShowDrop() { Show(_DropObject, true); }
void CanvasFPSController::_HideDrop() { Show(_DropObject, false); }

// Hidden in a cabinet or lying dead, the button says nothing.
void CanvasFPSController::_DropObjectFromHand() {
    const FPSController* player = FPSController::instance.Get();
    if (!player || player->PlayerState != PlayerStateConstants::Norm) return;
    // The sound is placed at the player's body, not at the canvas this behaviour sits on.
    CreateRegisteredAt(*this, kDropSound, player->transform().position());
}

void CanvasFPSController::_UpdateUiLifes() {
    // Reads the global count itself, so it gives the right number whether Start or the event calls
    // it.
    if (engine::Text* text = _Lifes.Get()) text->text = std::to_string(VariblesGlobal::_Lifes);
}

}  // namespace game
