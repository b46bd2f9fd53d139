/*
 * Gives the promo cameras the steps their clips call: the fade, the event that ends the opening,
 * and the bad or win window. The two end cameras share a Start that turns off the player's
 * listener and hides two layers from their own view. Each class declares in Lookups the templates
 * its steps create.
 */
#include "game/chapters/promo/PromoCameras.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/EventManager.h"
#include "game/player/FPSController.h"
#include "game/player/death/OverlayTemplates.h"

namespace game {

OLDHOUSE_REGISTER(PromoStartCamera)
OLDHOUSE_REGISTER(PromoBadCamera)
OLDHOUSE_REGISTER(PromoWinCamera)
OLDHOUSE_OPERATION(PromoStartCamera, _ShowBlackWhite)
OLDHOUSE_OPERATION(PromoStartCamera, TriggerEventPromoEnd)
OLDHOUSE_OPERATION(PromoBadCamera, _ShowBlackWhite)
OLDHOUSE_OPERATION(PromoBadCamera, _ShowBadWindows)
OLDHOUSE_OPERATION(PromoWinCamera, _ShowBlackWhite)
OLDHOUSE_OPERATION(PromoWinCamera, _ShowWinWindows)

void PromoCameraBase::Lookups(engine::LookupBinder& l) const { l.Template(kBlackWhite); }

void PromoCameraBase::_ShowBlackWhite() { CreateRegistered(*this, kBlackWhite); }

void PromoStartCamera::TriggerEventPromoEnd() { EventManager::TriggerEvent(GameEvents::PromoEnd); }

void PromoEndCamera::Start() {
    // Both the player and its listener may be absent; the camera's layers are still set up below.
    if (FPSController* player = FPSController::instance.Get())
        if (engine::AudioListener* ears = player->_AudioListener.Get()) ears->SetEnabled(false);
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
        camera->HideLayer(fpsLayerName);
        camera->HideLayer(enemyLayerName);
    }
}

void PromoBadCamera::Lookups(engine::LookupBinder& l) const {
    // The base call declares the fade template, which this camera's fade step still needs.
    PromoCameraBase::Lookups(l);
    l.Template(kWindow);
}

void PromoBadCamera::_ShowBadWindows() {
    CreateRegistered(*this, kWindow);
    // Despite the field's name the objects are switched off, not destroyed; empty references are
    // passed over.
    for (const engine::ObjectRef& object : _DestroyObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(false);
}

void PromoWinCamera::Lookups(engine::LookupBinder& l) const {
    PromoCameraBase::Lookups(l);
    l.Template(kWindow);
}

void PromoWinCamera::_ShowWinWindows() { CreateRegistered(*this, kWindow); }

}  // namespace game
