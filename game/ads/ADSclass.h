#pragma once
// What the facade needs from an ad network: load the formats the scene asked
// for, say whether an interstitial or a rewarded ad is ready, show them, drop
// the banner, release everything. One adapter per network derives from this;
// the base answers "nothing ready" so a facade without a network stays quiet.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdReloader.h"

#include <string_view>

namespace game {

class ADSclass : public engine::Behaviour {
    OLDHOUSE_TYPE(ADSclass)
public:
    // Which formats to load; the facade copies its scene settings in before Start.
    bool showBanner = false;
    bool showInterstitial = false;
    bool showReward = false;
    bool moreInterstitials = false;  // one network only: replace each shown or failed interstitial

    int _CathCountLoadReward = 0;  // consecutive failed or missing rewarded loads (shown to the player)
    int _CathCountLoadInter = 0;   // consecutive failed interstitial loads
    bool interstitialError = false;
    bool rewardedAdError = false;
    bool interstitialLoadCorutine = false;  // a delayed reload is pending: later ones merge into it
    bool rewardedLoadCorutine = false;

    void Fields(engine::FieldBinder& f) override {
        f("showBanner", showBanner)("showInterstitial", showInterstitial)("showReward", showReward)(
            "moreInterstitials", moreInterstitials);
    }

    virtual void _ShowInter() {}
    virtual bool _GetStateInter() { return false; }
    virtual void _ShowReward() {}
    virtual bool _GetStateReward() { return false; }
    virtual void _OnDestroy() {}
    virtual void _Destroybanner() {}

protected:
    // Each format's counters, for that format's reloader.
    AdReloader::Fields InterstitialFields() { return {_CathCountLoadInter, interstitialError, interstitialLoadCorutine}; }
    AdReloader::Fields RewardedFields() { return {_CathCountLoadReward, rewardedAdError, rewardedLoadCorutine}; }

    // What both adapters tell the facade.
    static void CloseLoadingOverlay();
    static void GrantReward();
    // Adapter log lines only appear in debug runs.
    static void DebugLog(std::string_view line);
};

}  // namespace game
