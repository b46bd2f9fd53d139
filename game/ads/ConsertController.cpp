#include "game/ads/ConsertController.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/platform/AdmobClient.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"

namespace game {

OLDHOUSE_REGISTER(ConsertController)

OLDHOUSE_OPERATION(ConsertController, ResetConsentInformation)

namespace {

// Debug builds pretend to be in the EEA so the form shows on every test device.
engine::consent::ConsentRequestParameters RequestParameters() {
    engine::consent::ConsentRequestParameters parameters;
    if (VariblesGlobal::_DEBUG) {
        parameters.debugSettings = engine::consent::ConsentDebugSettings{
            .debugGeography = engine::consent::DebugGeography::EEA,
            .testDeviceHashedIds = {"3B0F6C1D2E9A4B7C8D5E6F1A2B3C4D5E", "9E8D7C6B5A4F3E2D1C0B9A8F7E6D5C4B"}};
    }
    return parameters;
}

}  // namespace

void ConsertController::Fields(engine::FieldBinder& f) {
    f("_StateLoadScene", _StateLoadScene)("_LoadingScene", _LoadingScene);
}

// With a facade in the scene the flow restarts it; without one it moves on to "Main".
void ConsertController::Lookups(engine::LookupBinder& l) const {
    l.Operation("ADSTarnwick", "_StartAds").Template(flow::kCanvasLoading);
}

void ConsertController::Start() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        _StateInternet = false;
        _PrivacyOptionsRequirementStatus = engine::consent::PrivacyOptionsRequirementStatus::Unknown;
        Finish(false);
        return;
    }
    _StateInternet = true;
    engine::admob::MobileAds::SetRequestConfiguration({});
    // The library answers in a later frame; the lifetime of this behaviour is
    // not tied to it, so the callback looks itself up through a weak reference.
    engine::Ref<ConsertController> self(this);
    engine::consent::ConsentInformation::Update(world(), RequestParameters(), [self](auto error) mutable {
        if (ConsertController* c = self.Get()) c->OnConsentInfoUpdated(error);
    });
}

void ConsertController::OnConsentInfoUpdated(std::optional<engine::consent::FormError> error) {
    if (error) {
        engine::Log::Warning("consent: could not update the consent information: " + error->message);
        Finish(false);
        return;
    }
    if (CanRequestAds()) {
        _PrivacyOptionsRequirementStatus = engine::consent::ConsentInformation::privacyOptionsRequirementStatus();
        Finish(true);
        return;
    }
    engine::Ref<ConsertController> self(this);
    engine::consent::ConsentForm::LoadAndShowConsentFormIfRequired(world(), [self](auto formError) mutable {
        if (ConsertController* c = self.Get()) c->OnFormDismissed(formError);
    });
}

// Closed without an answer: the player said no for now. The flow ends with
// ads not allowed and goes on; offering the form again would keep the player on
// it for good. Nothing is stored, so the next start asks again.
void ConsertController::OnFormDismissed(std::optional<engine::consent::FormError> error) {
    if (error) engine::Log::Warning("consent: the consent form failed: " + error->message);
    Finish(!error && CanRequestAds());
}

void ConsertController::Update() {
    if (!_StateLoadScene) return;
    if (ADSTarnwick* facade = ADSTarnwick::instance.Get()) {
        engine::CallOperation(*facade, "_StartAds");
        Destroy(&gameObject());
        return;
    }
    if (_LoadingScene) return;
    _LoadingScene = true;
    flow::ShowCanvasLoading(*this);
    flow::LoadSceneAfter(*this, kNextScene, kLoadDelay);
}

void ConsertController::OnDestroy() {
    if (VariblesGlobal::_DEBUG) engine::Log::Info("#### CLOSE ConsertController");
}

void ConsertController::_StartGameCoroutine(bool stateAD) { Finish(stateAD); }

void ConsertController::ResetConsentInformation() { engine::consent::ConsentInformation::Reset(); }

bool ConsertController::CanRequestAds() { return engine::consent::ConsentInformation::CanRequestAds(); }

void ConsertController::ResetStatics() {
    _StateAD = false;
    _StateInternet = false;
    _PrivacyOptionsRequirementStatus = engine::consent::PrivacyOptionsRequirementStatus::Unknown;
}

void ConsertController::Finish(bool stateAD) {
    _StateAD = stateAD;
    _StateLoadScene = true;
}

}  // namespace game
