/*
 * Runs each ad request through the same steps: read the network, check the consent gate, ask the
 * attached adapter whether an ad is ready, then raise an overlay and let a coroutine call the
 * adapter shortly after. Start-up can run twice, first from Start and again from the consent flow,
 * so attaching the reward giver and the adapter is guarded against a repeat. The adapter reports
 * back through _GetReward, and through the static _LoadingDestroy flag that the overlay polls.
 */
#include "game/ads/ADSTarnwick.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/ADSOverlays.h"
#include "game/ads/ConsertController.h"
#include "game/ads/ADSadmob.h"
#include "game/ads/ADSyandex.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

namespace {

constexpr double kInterDelay = 0.1;
constexpr double kRewardDelay = 0.3;
constexpr size_t kLoadingWord = 20;  // "Loading" in the player's language

void DebugLog(std::string_view line) {
    if (VariblesGlobal::_DEBUG) engine::Log::Info(line);
}

const std::string& LoadingWord() { return VariblesGlobalTextConst::_T[kLoadingWord]; }

}  // namespace

void ADSTarnwick::Lookups(engine::LookupBinder& l) const {
    l.Template(kLoadingADTemplate).Template(kRewardDontReadyTemplate);
    if (waitInterstitial) l.Template(kWaitLoadingADSTemplate);
    // The reward giver the facade attaches to itself shows its popup.
    l.Template(ADSRewardGift::kPopup);
}

void ADSTarnwick::Start() { _StartAds(); }

bool ADSTarnwick::GateOpen() { return ConsertController::_StateAD; }

void ADSTarnwick::OnDestroy() {
    // Only the registered facade clears the reference; one that has been replaced by a later Start
    // leaves its successor in place.
    if (instance == this) instance.Reset();
    if (_ADSclass) _ADSclass->_OnDestroy();
}

void ADSTarnwick::_StartAds() {
    instance = this;
    // The giver fills its instance only in its own Start, which comes later, so the component
    // check catches a second call made before that.
    if (!ADSRewardGift::instance && !gameObject().GetComponent<ADSRewardGift>())
        gameObject().AddComponent<ADSRewardGift>();
    if (!GateOpen()) return;
    CheckInternet();
    // Offline, no adapter is attached and _Initialization stays false, so a later run can still
    // attach one.
    if (_StateInternet) Initialization();
    if (waitInterstitial) WaitLoadingInterstitial();
}

void ADSTarnwick::CheckInternet() {
    _StateInternet = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void ADSTarnwick::Initialization() {
    if (_Initialization) return;
    _Initialization = true;
    // With testAdmob off, "Russian" selects Yandex and "German" selects Admob; with it on, both
    // select Admob.
    const bool yandex = !testAdmob && engine::Application::systemLanguage() == "Russian";
    // An attached behaviour starts later, so the switches are in place before it loads.
    ADSclass* adapter = yandex ? static_cast<ADSclass*>(gameObject().AddComponent<ADSyandex>())
                               : static_cast<ADSclass*>(gameObject().AddComponent<ADSadmob>());
    adapter->showBanner = showBanner;
    adapter->showInterstitial = showInterstitial;
    adapter->showReward = showReward;
    adapter->moreInterstitials = moreInterstitials;
    _ADSclass = adapter;
}

void ADSTarnwick::_ShowInter() {
    CheckInternet();
    DebugLog("#### ADS ShowInter");
    // Asking for consent does not hold this request back: with no adapter yet, it ends at the next
    // check.
    if (!GateOpen()) ConsertControllerVoid();
    if (!_StateInternet || !_ADSclass) return;
    // The banner goes on every request, ready or not, and does not come back in this scene.
    _ADSclass->_Destroybanner();
    if (!_ADSclass->_GetStateInter()) return;
    DebugLog("#### ADS 2 ShowInter");
    _CreateLoadingAD();
    StartCoroutine(ShowAfter(kInterDelay, false));
}

void ADSTarnwick::_ShowReward() {
    CheckInternet();
    if (!_StateInternet) {
        _RewardDontReady(VariblesGlobalTextOwn::Get("NoInternetRewardNotReady"));
        return;
    }
    DebugLog("#### Show Reward");
    if (!GateOpen()) ConsertControllerVoid();
    if (!_ADSclass) return;
    if (!_ADSclass->_GetStateReward()) {
        // With the adapter's counter at 2, the message ends in " (2)".
        _RewardDontReady(VariblesGlobalTextOwn::Get("RewardNotReady") + " (" + std::to_string(_ADSclass->_CathCountLoadReward) + ")");
        return;
    }
    DebugLog("#### Show 2 Reward");
    _CreateLoadingAD();
    StartCoroutine(ShowAfter(kRewardDelay, true));
}

// Both parameters are taken by value, since the coroutine outlives the call that starts it. The
// adapter is tested again after the wait.
engine::Routine ADSTarnwick::ShowAfter(double seconds, bool reward) {
    co_await engine::WaitForSeconds(seconds);
    if (!_ADSclass) co_return;
    if (reward)
        _ADSclass->_ShowReward();
    else
        _ADSclass->_ShowInter();
}

void ADSTarnwick::_GetReward() {
    CheckInternet();
    DebugLog("#### ADS _GetReward");
    StartCoroutine(_ShowMessageReward());
}

engine::Routine ADSTarnwick::_ShowMessageReward() {
    // The video covers the game; the reward waits for the first frame back.
    while (_ApplicationPause) co_await engine::NextFrame{};
    DebugLog("#### ADS _GetReward C");
    if (ADSRewardGift* gift = ADSRewardGift::instance.Get()) gift->_GetReward();
    co_await engine::NextFrame{};
}

bool ADSTarnwick::_GetStateInter() {
    // A loaded ad counts as not ready while the device is offline.
    CheckInternet();
    return _StateInternet && _ADSclass && _ADSclass->_GetStateInter();
}

void ADSTarnwick::_Destroybanner() {
    if (_StateInternet && _ADSclass) _ADSclass->_Destroybanner();
}

void ADSTarnwick::ConsertControllerVoid() {
    // One consent object at a time: further requests with the gate closed leave the present one
    // running.
    if (_ConsertController.Get()) return;
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    engine::GameObject* go = world().CreateObject(kConsentObject);
    go->AddComponent<ConsertController>();
    _ConsertController = go;
}

engine::GameObject* ADSTarnwick::BuildOverlay(const char* name, const char* templatePath, const std::string& text) {
    engine::GameObject* overlay = Instantiate(templatePath);
    if (!overlay) {
        // Keyed by the template path, so a missing template is logged once and not at each
        // request.
        engine::Log::WarningOnce(templatePath, std::string("ADSTarnwick: missing template ") + templatePath);
        return nullptr;
    }
    overlay->SetName(name);
    if (auto* label = overlay->GetComponentInChildren<engine::Text>()) label->SetText(text);
    return overlay;
}

void ADSTarnwick::_CreateLoadingAD() {
    if (_Loading.Get() || !_StateInternet || !_ADSclass) return;
    // A signal raised while no overlay stood is still set and would remove the new one at its
    // first Update.
    _LoadingDestroy = false;
    _Loading = BuildOverlay(kLoadingAD, kLoadingADTemplate, "-= " + LoadingWord() + " =-");
}

void ADSTarnwick::WaitLoadingInterstitial() {
    if (!_StateInternet) return;
    BuildOverlay(kWaitLoadingADS, kWaitLoadingADSTemplate, "- " + LoadingWord() + " -");
}

// No reference is kept: the overlay's own timer removes it.
void ADSTarnwick::_RewardDontReady(const std::string& text) { BuildOverlay(kRewardDontReady, kRewardDontReadyTemplate, text); }

OLDHOUSE_REGISTER(ADSTarnwick)
// The consent flow starts the facade again by name once the gate opens.
OLDHOUSE_OPERATION(ADSTarnwick, _StartAds)

}  // namespace game
