/*
 * Runs the screens that follow a lost life or a lost game. The two canvas panels hide their button
 * in Start and let a coroutine bring it back, while PanelDeath counts down in Update.
 * CanvasLifeMinus also drives shared state: Start sets the pause flag, the shake coroutine lowers
 * the life count and raises ChangeLifes, and _Close lifts the pause. Both canvas panels inherit
 * the cursor handling of PointerPanel and leave through ClosePanel.
 */
#include "game/player/death/Panels.h"

#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PanelLookup.h"
#include "game/frontend/SceneFlow.h"
#include "game/player/death/OverlayTemplates.h"
#include "game/text/VariblesGlobalText.h"

#include <string>

namespace game {

OLDHOUSE_REGISTER(CanvasLifeMinus)
OLDHOUSE_REGISTER(CanvasDead)
OLDHOUSE_REGISTER(PanelDeath)
OLDHOUSE_OPERATION(CanvasLifeMinus, _Close)
OLDHOUSE_OPERATION(CanvasDead, _Close)
OLDHOUSE_OPERATION(PanelDeath, MainMenu)

namespace {

// An unset reference is skipped, so a panel without this label still runs the rest of its steps.
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

void Show(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- PointerPanel

void PointerPanel::Update() { panel::FreeCursor(world()); }

// On mobile the cursor is left as it is, since there is no mouse look to return to.
void PointerPanel::ClosePanel() {
    if (VariblesGlobal::_Device != "mobile") panel::CaptureCursor(world());
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- CanvasLifeMinus

void CanvasLifeMinus::Start() {
    // Stays set through the shake and the wait for the button, until _Close clears it.
    VariblesGlobal::_GamePause = true;
    // Shows the count before the loss; ShakeThenTakeLife rewrites it afterwards, so 3 turns into 2
    // in front of the player.
    SetText(_Lifes, std::to_string(VariblesGlobal::_Lifes));
    Show(_Button, false);
    SetText(_TextButton, VariblesGlobalTextConst::_T[18]);
    // The resting place has to be stored before the shake starts, because each offset is measured
    // from it.
    if (engine::GameObject* img = _imgLifes.Get()) originalPosition = img->transform().localPosition();
    // The two coroutines run side by side: with the default shakeDuration of 3 s, the ad request
    // at 1 s falls in the middle of the shake.
    StartCoroutine(AskForAd());
    StartCoroutine(ShakeThenTakeLife());
}

engine::Routine CanvasLifeMinus::AskForAd() {
    co_await engine::WaitForSeconds(1.0);
    flow::RequestInterstitial();
}

engine::Routine CanvasLifeMinus::ShakeThenTakeLife() {
    // Runs one pass per frame. A shakeDuration of zero or less skips the loop and takes the life
    // at once.
    for (float elapsed = 0.f; elapsed < shakeDuration; elapsed += time().deltaTime) {
        if (engine::GameObject* img = _imgLifes.Get()) {
            const float dx = random().Range(-shakeIntensity, shakeIntensity);
            const float dy = random().Range(-shakeIntensity, shakeIntensity);
            // Offsets start from originalPosition and not from the current place, so they never
            // add up: with an intensity of 4 the picture stays within 4 units on each axis.
            img->transform().SetLocalPosition(originalPosition + engine::Vec3(dx, dy, 0.f));
        }
        co_await engine::NextFrame{};
    }
    // Undoes the last random offset, which would otherwise remain.
    if (engine::GameObject* img = _imgLifes.Get()) img->transform().SetLocalPosition(originalPosition);
    Show(_Sound, false);
    VariblesGlobal::_Lifes -= 1;
    SetText(_Lifes, std::to_string(VariblesGlobal::_Lifes));
    // The button only now: closing must never skip the life being taken.
    Show(_Button, true);
    // Raised after the count has changed, because the HUD's handler reads the global count and not
    // a value carried by the event.
    EventManager::TriggerEvent(GameEvents::ChangeLifes);
}

void CanvasLifeMinus::_Close() {
    VariblesGlobal::_GamePause = false;
    // The fade is created without a parent, so it does not go away with this panel.
    CreateRegistered(*this, kCloseFade);
    ClosePanel();
    Instantiate("E/Sounds/UI/click");
}

// ---------------------------------------------------------------- CanvasDead

void CanvasDead::Start() {
    SetText(_Text, VariblesGlobalText::Text118);
    SetText(_TextClose, VariblesGlobalText::Text32);
    Show(_Button, false);
    StartCoroutine(ShowButtonLater());
}

// The waits add up: the ad is requested at 2.1 s and the button appears at 3.09 s, about a second
// later.
engine::Routine CanvasDead::ShowButtonLater() {
    co_await engine::WaitForSeconds(2.1);
    flow::RequestInterstitial();
    co_await engine::WaitForSeconds(0.99);
    Show(_Button, true);
}

void CanvasDead::_Close() { ClosePanel(); }

// ---------------------------------------------------------------- PanelDeath

void PanelDeath::Start() {
    // The bad end can be the first scene a run opens (a developer start), so
    // the panel fills the text tables itself, as the menu screens do.
    if (VariblesGlobalText::Text117.empty()) {
        VariblesGlobalText::_Initialization();
        VariblesGlobalTextConst::_Initialization();
    }
    SetText(_GameOver, VariblesGlobalText::Text117);
    panel::SetLabel(panel::FindPart(*this, "TextMainMenu"), VariblesGlobalText::Text31);
    bMainMenu = panel::FindPart(*this, "MainMenu");
    Show(bMainMenu, false);
}

void PanelDeath::Update() {
    // The timer keeps falling below zero, so once it has run out each later frame shows the button
    // and frees the cursor again.
    TimerLeft -= time().deltaTime;
    if (TimerLeft > 0.f) return;
    Show(bMainMenu, true);
    // The scene before may have locked the pointer for mouse look.
    panel::FreeCursor(world());
}

void PanelDeath::MainMenu() { world().LoadScene(kMenuScene); }

void CanvasLifeMinus::Lookups(engine::LookupBinder& l) const {
    l.Template(kCloseFade).Sound("E/Sounds/UI/click");
}

// These names must match the ones Start passes to FindPart.
void PanelDeath::Lookups(engine::LookupBinder& l) const {
    l.Object("TextMainMenu").Object("MainMenu");
}

}  // namespace game
