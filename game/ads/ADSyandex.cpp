/*
 * Runs a banner, an interstitial and a rewarded ad, with network events driving most of the work
 * after Start. For each full-screen format the scene enables, Start creates a loader, hooks its
 * events and asks for the first ad. A delivered ad is stored and given handlers that close the
 * loading overlay, reset the format's count and may ask for a replacement. Most of these handlers
 * capture this, so they count on the adapter being alive when an event fires.
 */
#include "game/ads/ADSyandex.h"

#include "engine/app/Application.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"

namespace game {

using namespace engine::yandex;

namespace {
constexpr int kBannerHeight = 50;
// Screen pixels per density-independent unit; the desktop screen counts 1:1.
constexpr float kPixelsPerDp = 1.f;
}  // namespace

void ADSyandex::Start() {
    if (showBanner) RequestBanner();
    if (showInterstitial) {
        _interstitialAdLoader = std::make_unique<InterstitialAdLoader>(world());
        // Both handlers are in place before the first request below, so its outcome cannot arrive
        // unheard.
        _interstitialAdLoader->onAdLoaded = [this](std::shared_ptr<Interstitial> ad) {
            HandleInterstitialLoaded(std::move(ad));
        };
        _interstitialAdLoader->onAdFailedToLoad = [this](const AdFailedToLoadEventArgs&) {
            if (moreInterstitials) RequestInterstitial();
        };
        RequestInterstitial();
    }
    if (showReward) {
        _rewardedAdLoader = std::make_unique<RewardedAdLoader>(world());
        _rewardedAdLoader->onAdLoaded = [this](std::shared_ptr<RewardedAd> ad) { HandleRewardedAdLoaded(std::move(ad)); };
        // A failed load ends like a dismissed ad, so it also closes the loading overlay.
        _rewardedAdLoader->onAdFailedToLoad = [this](const AdFailedToLoadEventArgs&) { RewardedOver(); };
        RequestRewardedAd();
    }
}

// An earlier banner is destroyed before its successor is built, so calling this again leaves one
// banner.
void ADSyandex::RequestBanner() {
    if (_banner) _banner->Destroy();
    // At one pixel per unit, a 1920-pixel-wide screen asks for a banner 1920 units wide and 50
    // high.
    const int widthDp = static_cast<int>(static_cast<float>(engine::Application::screenWidth()) / kPixelsPerDp);
    _banner = std::make_unique<Banner>(world(), VariblesGlobal::ADbannerYandex,
                                       BannerAdSize::InlineSize(widthDp, kBannerHeight), AdPosition::BottomCenter);
    Banner* banner = _banner.get();
    banner->onAdLoaded = [banner] {
        DebugLog("HandleAdLoaded event received");
        banner->Show();
    };
    banner->LoadAd({});
}

void ADSyandex::RequestInterstitial() {
    DebugLog("#### Yandex RequestInterstitial");
    // The used ad stays referenced until the next one arrives.
    if (_interstitial) _interstitial->Destroy();
    // Without showInterstitial, Start made no loader and the request does nothing.
    if (_interstitialAdLoader) _interstitialAdLoader->LoadAd({VariblesGlobal::ADinterYandex});
}

void ADSyandex::HandleInterstitialLoaded(std::shared_ptr<Interstitial> ad) {
    _interstitial = std::move(ad);
    // A null delivery leaves no ad held, so _GetStateInter answers false.
    if (!_interstitial) return;
    _interstitial->onAdShown = [this] { InterstitialOver(); };
    _interstitial->onAdFailedToShow = [this](const AdFailureEventArgs&) { InterstitialOver(); };
}

void ADSyandex::InterstitialOver() {
    CloseLoadingOverlay();
    interReload_.ResetCount();
    if (moreInterstitials) RequestInterstitial();
}

bool ADSyandex::_GetStateInter() { return _interstitial != nullptr; }

void ADSyandex::_ShowInter() {
    if (!_interstitial) {
        DebugLog("#### Yandex Inter Not Ready");
        return;
    }
    DebugLog("#### Yandex ShowInter");
    _interstitial->Show();
}

void ADSyandex::RequestRewardedAd() {
    if (_rewardedAd) _rewardedAd->Destroy();
    if (_rewardedAdLoader) _rewardedAdLoader->LoadAd({VariblesGlobal::ADrewadYandex});
}

void ADSyandex::HandleRewardedAdLoaded(std::shared_ptr<RewardedAd> ad) {
    _rewardedAd = std::move(ad);
    if (!_rewardedAd) return;
    _rewardedAd->onAdDismissed = [this] { RewardedOver(); };
    // The overlay stays up until the ad is actually seen, not merely until Show is called.
    _rewardedAd->onAdImpression = [](const ImpressionData&) { CloseLoadingOverlay(); };
    _rewardedAd->onRewarded = [this](const Reward&) {
        // Cleared first, so checks that missed earlier do not use up the loads allowed for the
        // next ad.
        rewardReload_.ResetCount();
        CloseLoadingOverlay();
        GrantReward();
        RequestRewardedAd();
    };
    _rewardedAd->onAdFailedToShow = [this](const AdFailureEventArgs&) { RewardedOver(); };
}

void ADSyandex::RewardedOver() {
    rewardReload_.ResetCount();
    CloseLoadingOverlay();
    RequestRewardedAd();
}

bool ADSyandex::_GetStateReward() {
    if (_rewardedAd) return true;
    // A missing ad is asked for again, but only by the first few checks.
    rewardReload_.Missed();
    // Counting comes before the test: from 0, three checks raise the count to 1, 2 and 3 and each
    // loads; the fourth makes it 4, over the limit, and only answers false.
    rewardReload_.LoadWithin(kReadinessLoads);
    return false;
}

void ADSyandex::_ShowReward() {
    if (_rewardedAd) _rewardedAd->Show();
}

void ADSyandex::_Destroybanner() {
    if (_banner) _banner->Destroy();
}

// The loaders are left alone here; their unique_ptrs free them with the adapter.
void ADSyandex::_OnDestroy() {
    if (_banner) _banner->Destroy();
    if (_interstitial) _interstitial->Destroy();
    if (_rewardedAd) _rewardedAd->Destroy();
}

OLDHOUSE_REGISTER(ADSyandex)

}  // namespace game
