#pragma once
// The adapter for the AdMob-style network. The client is initialised once per
// process; after that each scene's adapter loads at once. A failed load is
// retried after 10 s while fewer than five failures ran in a row; a closed or
// failed full-screen ad is replaced after 2 s.
#include "game/ads/ADSclass.h"

#include "engine/platform/AdmobClient.h"

#include <memory>

namespace game {

class ADSadmob : public ADSclass {
    OLDHOUSE_TYPE(ADSadmob)
public:
    // The client finished initialising in this process.
    static inline bool InitAdmob = false;

    std::unique_ptr<engine::admob::BannerView> bannerView;
    std::shared_ptr<engine::admob::InterstitialAd> interstitial;
    std::shared_ptr<engine::admob::RewardedAd> rewardedAd;

    void Start() override;

    void _ShowInter() override;
    bool _GetStateInter() override;
    void _ShowReward() override;
    bool _GetStateReward() override;
    void _OnDestroy() override;
    void _Destroybanner() override;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();

private:
    void RequestFormats();
    void OnInterstitialLoaded(std::shared_ptr<engine::admob::InterstitialAd> ad,
                              const std::optional<engine::admob::AdError>& error);
    void OnRewardedLoaded(std::shared_ptr<engine::admob::RewardedAd> ad,
                          const std::optional<engine::admob::AdError>& error);
    // A failed load: try again in 10 s while fewer than five failed in a row.
    void RetryInterstitialLoad();
    void RetryRewardLoad();
    // A closed or failed ad: load the next one 2 s later.
    void InterstitialLoadIE();
    void RewardLoadIE();

    engine::admob::LoadTicket interTicket_, rewardTicket_;
    AdReloader interReload_{*this, InterstitialFields(), [this] { RequestInterstitial(); }};
    AdReloader rewardReload_{*this, RewardedFields(), [this] { RequestRewarded(); }};
};

}  // namespace game
