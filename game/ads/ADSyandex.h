#pragma once
// The adapter for the Yandex-style network. No initialisation: loaders deliver
// ads by event. Rewarded ads are replaced at once after every dismissal,
// reward or failure; interstitials only when moreInterstitials is on.
#include "game/ads/ADSclass.h"

#include "engine/platform/YandexClient.h"

#include <memory>

namespace game {

class ADSyandex : public ADSclass {
    OLDHOUSE_TYPE(ADSyandex)
public:
    // Checks that may each start a new rewarded load while none is held.
    static constexpr int kReadinessLoads = 3;

    std::unique_ptr<engine::yandex::Banner> _banner;
    std::shared_ptr<engine::yandex::Interstitial> _interstitial;
    std::unique_ptr<engine::yandex::InterstitialAdLoader> _interstitialAdLoader;
    std::shared_ptr<engine::yandex::RewardedAd> _rewardedAd;
    std::unique_ptr<engine::yandex::RewardedAdLoader> _rewardedAdLoader;

    void Start() override;

    void _ShowInter() override;
    bool _GetStateInter() override;
    void _ShowReward() override;
    bool _GetStateReward() override;
    void _OnDestroy() override;
    void _Destroybanner() override;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedAd();

private:
    void HandleInterstitialLoaded(std::shared_ptr<engine::yandex::Interstitial> ad);
    void InterstitialOver();
    void HandleRewardedAdLoaded(std::shared_ptr<engine::yandex::RewardedAd> ad);
    // Dismissed, failed to show, failed to load: count from zero and load another.
    void RewardedOver();

    AdReloader interReload_{*this, InterstitialFields(), [this] { RequestInterstitial(); }};
    AdReloader rewardReload_{*this, RewardedFields(), [this] { RequestRewardedAd(); }};
};

}  // namespace game
