/*
 * Plays the intro as two steps run by one coroutine. Awake puts up the loading screen and installs
 * the registries, and Start makes sure a HUD canvas is known before the coroutine begins. Step 0
 * hides the HUD, drops the loading screen, releases the camera and slows time; step 1 undoes the
 * slowdown, shows the HUD and removes the intro set. The slowed_ flag links the steps to
 * OnDestroy, which resets time only if step 1 has not.
 */
#include "game/chapters/Toilet/LoadGameToilet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LoadGame0.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/death/Fades.h"
#include "game/player/death/OverlayTemplates.h"

namespace game {

OLDHOUSE_REGISTER(LoadGameToilet)
OLDHOUSE_OPERATION(LoadGameToilet, _DestoyPromoStep0)
OLDHOUSE_OPERATION(LoadGameToilet, _DestoyPromoStep1)

using VG = VariblesGlobal;

void LoadGameToilet::Fields(engine::FieldBinder& f) {
    f("_PromoStart", _PromoStart)("_PromoStartCamera", _PromoStartCamera);
}

void LoadGameToilet::Lookups(engine::LookupBinder& l) const {
    l.Template(kLoading).Template(kFade);
    // The HUD canvas, when no one has published it before the intro needs it.
    l.Optional().Object("Canvas");
}

void LoadGameToilet::Awake() {
    _Loading = Instantiate(kLoading);
    InstallRegistries(gameObject());
}

void LoadGameToilet::Start() {
    // The canvas has to be found now, while it is still active: step 0 switches it off, and
    // lookups see active objects only.
    if (!VG::_Canvas) VG::_Canvas = Find("Canvas");
    StartCoroutine(Intro());
}

void LoadGameToilet::OnDestroy() {
    // Leaving in the middle of the slow part must not leave the next scene slowed.
    if (slowed_) time().timeScale = 1.f;
}

engine::Routine LoadGameToilet::Intro() {
    co_await engine::WaitForSeconds(kStepDelay);
    _DestoyPromoStep0();
    // Continuing skips this wait altogether, so step 1 restores time and the HUD in the same go as
    // step 0.
    if (!VG::GameContinue) co_await engine::WaitForSeconds(kSlowSeconds);
    _DestoyPromoStep1();
}

void LoadGameToilet::ShowHud(bool shown) {
    if (engine::GameObject* hud = VG::_Canvas.Get()) hud->SetActive(shown);
}

void LoadGameToilet::_DestoyPromoStep0() {
    // The duration sits on the panel inside the created canvas; if any link is missing, the fade
    // simply keeps its own time.
    if (engine::GameObject* fade = CreateRegistered(*this, kFade))
        if (auto* parent = fade->GetComponent<PanelBlackWhiteParent>())
            if (PanelBlackWhite* panel = parent->_PanelBlackWhite.Get()) panel->_Time = kFadeSeconds;
    ShowHud(false);
    DeactivateAndDestroy(_Loading.Get());
    if (engine::Rigidbody* camera = _PromoStartCamera.Get()) {
        // A kinematic body ignores forces, so this has to come before the push.
        camera->isKinematic = false;
        camera->AddForce(camera->transform().right() * kCameraPush);
    }
    time().timeScale = kSlowMotion;
    slowed_ = true;
}

void LoadGameToilet::_DestoyPromoStep1() {
    CreateRegistered(*this, kFade);
    ShowHud(true);
    time().timeScale = 1.f;
    slowed_ = false;
    DeactivateAndDestroy(_PromoStart.Get());
}

}  // namespace game
