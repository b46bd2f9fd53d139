/*
 * Pays a reward into the global counters and takes overlays away by counting frame time down, with
 * two of them also polling the facade so they can go before their time is up.
 */
#include "game/ads/ADSOverlays.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/VariblesGlobal.h"

namespace game {

void ADSRewardGift::OnDestroy() {
    if (instance == this) instance.Reset();
}

void ADSRewardGift::_GetReward() {
    VariblesGlobal::Ammo += kAmmo;
    VariblesGlobal::Ammo2 += kAmmo2;
    VariblesGlobal::Money += kMoney;
    Instantiate(kPopup, VariblesGlobal::_Canvas.Get());
}

void ADSloadingDestroy::Update() {
    _TimeLeft -= time().deltaTime;
    if (_TimeLeft <= 0.f) {
        DeactivateAndDestroy(&gameObject());
    } else if (ADSTarnwick::_LoadingDestroy) {
        // Consumed here so that one signal removes one overlay.
        ADSTarnwick::_LoadingDestroy = false;
        DeactivateAndDestroy(&gameObject());
    }
}

void ADSDestroyWaitLoading::Update() {
    _TimeLeft -= time().deltaTime;
    _TimeLife += time().deltaTime;
    ADSTarnwick* facade = ADSTarnwick::instance.Get();
    // The order matters: for the first second the short circuit skips _GetStateInter, which reads
    // the network state again at each call.
    const bool ready = _TimeLife > 1.f && facade && facade->_GetStateInter();
    if (_TimeLeft <= 0.f || ready) DeactivateAndDestroy(&gameObject());
}

void ADSDestroy::Update() {
    _TimeLeft -= time().deltaTime;
    if (_TimeLeft <= 0.f) DeactivateAndDestroy(&gameObject());
}

OLDHOUSE_REGISTER(ADSRewardGift)
OLDHOUSE_REGISTER(ADSloadingDestroy)
OLDHOUSE_REGISTER(ADSDestroyWaitLoading)
OLDHOUSE_REGISTER(ADSDestroy)

}  // namespace game
