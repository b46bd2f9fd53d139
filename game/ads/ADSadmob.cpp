/*
 * Loads and shows three ad formats through the Admob client and keeps at most one ad of each at
 * hand. Start initialises the client once per process and then requests the formats that are
 * switched on. A full-screen load answer either stores the ad and wires its handlers, or asks for
 * a retry; an ad that has closed or failed to open asks for the next load. Showing is driven from
 * outside: the state queries tell whether an ad can be shown, and the show methods test that
 * again.
 */
#include "game/ads/ADSadmob.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"

#include <string>

namespace game {

using namespace engine::admob;

namespace {
// After this many failed loads in a row a format stays unloaded for the scene.
constexpr int kMaxLoadFailures = 4;
constexpr double kRetrySeconds = 10.0;
// Pause after a full-screen ad has closed or failed to open, before the next one is loaded.
constexpr double kReloadSeconds = 2.0;
}  // namespace

void ADSadmob::Start() {
    // A later scene finds the client ready and requests at once, without a second Initialize.
    if (InitAdmob) {
        DebugLog("#### Admob 2 Initialize");
        RequestFormats();
        return;
    }
    // The client answers a few frames later, when this scene may be gone (a
    // player leaving at once): the answer finds the adapter through a weak
    // reference, and the process counts as initialised either way.
    engine::Ref<ADSadmob> self(this);
    MobileAds::Initialize(world(), [self]() mutable {
        InitAdmob = true;
        if (ADSadmob* admob = self.Get()) admob->RequestFormats();
        DebugLog("#### Admob Initialize");
    });
}

// A full-screen format that is switched off makes no request, so its pointer stays null and its
// state reads false. The facade sets the switches before Start runs.
void ADSadmob::RequestFormats() {
    if (showBanner) RequestBanner();
    if (showInterstitial) RequestInterstitial();
    if (showReward) RequestRewarded();
}

void ADSadmob::RequestBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_unique<BannerView>(world(), VariblesGlobal::ADbanner, AdSize::Banner(), AdPosition::Bottom);
    // The handlers are stored in the view itself, so they capture a plain pointer to it and leave
    // the ownership with bannerView.
    BannerView* view = bannerView.get();
    view->onBannerAdLoaded = [view] {
        DebugLog("#### Admob Banner view loaded an ad with response : " + view->responseInfo());
        view->Show();
    };
    // A failed banner is only logged; unlike the full-screen formats, it asks for no retry.
    view->onBannerAdLoadFailed = [](const AdError& e) {
        DebugLog("#### Admob Banner view failed to load an ad with error : " + e.message);
    };
    view->onAdPaid = [](const AdValue&) { DebugLog("#### Admob Banner view paid {0} {1}."); };
    view->onAdImpressionRecorded = [] { DebugLog("#### Admob Banner view recorded an impression."); };
    view->onAdClicked = [] { DebugLog("#### Admob Banner view was clicked."); };
    view->onAdFullScreenContentOpened = [] { DebugLog("#### Admob Banner view full screen content opened."); };
    view->onAdFullScreenContentClosed = [] { DebugLog("#### Admob Banner view full screen content closed."); };
    // Loading starts last, so the answer finds its handlers in place.
    view->LoadAd({});
}

void ADSadmob::RequestInterstitial() {
    DebugLog("#### Admob RequestInterstitial()");
    // The old ad is released before the request, so until the answer comes the state reads false
    // and nothing can be shown.
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    interTicket_ = InterstitialAd::Load(world(), VariblesGlobal::ADinter, {},
                                        [this](auto ad, auto error) { OnInterstitialLoaded(std::move(ad), error); });
}

void ADSadmob::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
    if (error || !ad) {
        interReload_.Failed();
        CloseLoadingOverlay();
        RetryInterstitialLoad();
        DebugLog(error ? "#### Admob Interstitial ad failed to load an ad with error : " + error->message
                       : "#### Admob Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    DebugLog("#### Admob Interstitial ad loaded with response : " + ad->responseInfo());
    interReload_.Loaded();
    interstitial = ad;
    // The handlers capture this and never ad: a shared pointer to the ad held in its own handler
    // would keep it alive.
    ad->onAdPaid = [](const AdValue& v) {
        DebugLog("#### Admob Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    };
    ad->onAdImpressionRecorded = [] { DebugLog("#### Admob Interstitial ad recorded an impression."); };
    ad->onAdClicked = [] { DebugLog("#### Admob Interstitial ad was clicked."); };
    ad->onAdFullScreenContentOpened = [] { DebugLog("#### Admob Interstitial ad full screen content opened."); };
    ad->onAdFullScreenContentClosed = [this] {
        DebugLog("#### Admob Interstitial ad full screen content closed.");
        CloseLoadingOverlay();
        InterstitialLoadIE();
    };
    // Failing to open ends like closing: the overlay goes and a new ad is asked for 2 s later.
    ad->onAdFullScreenContentFailed = [this](const AdError& e) {
        engine::Log::Error("#### Admob Interstitial ad failed to open full screen content with error : " + e.message);
        CloseLoadingOverlay();
        InterstitialLoadIE();
    };
}

// Failed loads wait 10 s and carry the limit of 4; a shown ad is followed by a load after 2 s,
// with no limit passed.
void ADSadmob::RetryInterstitialLoad() { interReload_.RetryAfter(kRetrySeconds, kMaxLoadFailures); }
void ADSadmob::InterstitialLoadIE() { interReload_.ReloadAfter(kReloadSeconds); }

void ADSadmob::RequestRewarded() {
    DebugLog("#### Admob RequestRewarded()");
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    rewardTicket_ = RewardedAd::Load(world(), VariblesGlobal::ADrewad, {},
                                     [this](auto ad, auto error) { OnRewardedLoaded(std::move(ad), error); });
}

void ADSadmob::OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
    if (error || !ad) {
        // Unlike interstitials, a rewarded failure leaves the loading overlay to its own timer.
        rewardReload_.Failed();
        RetryRewardLoad();
        DebugLog(error ? "#### Admob Rewarded ad failed to load an ad with error : " + error->message
                       : "#### Admob Unexpected error: Rewarded load event fired with null ad and null error.");
        return;
    }
    DebugLog("#### Admob Rewarded ad loaded with response : " + ad->responseInfo());
    rewardReload_.Loaded();
    rewardedAd = ad;
    ad->onAdPaid = [](const AdValue&) { DebugLog("#### Admob rewardedAd.OnAdPaid"); };
    ad->onAdImpressionRecorded = [] { DebugLog("#### Admob rewardedAd.OnAdImpressionRecorded"); };
    ad->onAdClicked = [] { DebugLog("#### Admob rewardedAd.OnAdClicked"); };
    ad->onAdFullScreenContentOpened = [] { DebugLog("#### Admob rewardedAd.OnAdFullScreenContentOpened"); };
    // Closing gives no reward and leaves the loading overlay alone; both are dealt with in the
    // callback passed to Show.
    ad->onAdFullScreenContentClosed = [this] {
        DebugLog("#### Admob rewardedAd.OnAdFullScreenContentClosed");
        RewardLoadIE();
    };
    ad->onAdFullScreenContentFailed = [this](const AdError&) {
        DebugLog("#### Admob rewardedAd.OnAdFullScreenContentFailed");
        RewardLoadIE();
    };
}

void ADSadmob::RetryRewardLoad() { rewardReload_.RetryAfter(kRetrySeconds, kMaxLoadFailures); }
void ADSadmob::RewardLoadIE() { rewardReload_.ReloadAfter(kReloadSeconds); }

bool ADSadmob::_GetStateInter() {
    DebugLog("#### Admob _GetStateInter()");
    return interstitial && interstitial->CanShowAd();
}

void ADSadmob::_ShowInter() {
    // Tested again because the facade calls this about 0.1 s after its own check.
    if (interstitial && interstitial->CanShowAd()) interstitial->Show();
}

bool ADSadmob::_GetStateReward() {
    DebugLog("#### Admob _GetStateReward()");
    const bool ready = rewardedAd && rewardedAd->CanShowAd();
    DebugLog(ready ? "#### Admob State Reward = true" : "#### Admob State Reward = false");
    return ready;
}

void ADSadmob::_ShowReward() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    DebugLog("#### Admob _ShowReward");
    // Runs when the client reports the reward as earned, so a video closed before that point
    // grants nothing.
    rewardedAd->Show([this](const Reward&) {
        DebugLog("#### Admob _GetReward");
        rewardReload_.ResetCount();
        CloseLoadingOverlay();
        GrantReward();
    });
}

void ADSadmob::_Destroybanner() {
    // The view stays held (destroyed) so the scene does not ask for another banner.
    if (bannerView) bannerView->Destroy();
}

// Called from the facade's OnDestroy. The full-screen ads are released here, while the banner
// object stays held until the adapter itself goes.
void ADSadmob::_OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

OLDHOUSE_REGISTER(ADSadmob)

}  // namespace game
