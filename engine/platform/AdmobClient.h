#pragma once
// Our simulated client of the AdMob-style network: initialisation, a banner
// view, and interstitial and rewarded ads loaded by ad unit. Every answer
// arrives on the main thread in a later frame's input phase (never from inside
// the call), and how the network answers comes from Simulation::Current().admob.
// Events are plain std::function members: set the ones you care about.
//
//   auto ticket = admob::InterstitialAd::Load(world, unit, {}, [&](auto ad, auto error) { ... });
//   if (ad->CanShowAd()) ad->Show();   // card, paused game; onAdFullScreenContentClosed later
//
// An object's Destroy() (or its destructor) drops every event still pending for
// it; the world must outlive the objects made with it.
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/SimulatedAds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace engine::admob {

struct AdError {
    int code = 0;
    std::string message;
};
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};
struct Reward {
    std::string type;
    double amount = 0.0;
};
struct AdRequest {};
struct RequestConfiguration {};
struct AdSize {
    int width = 320, height = 50;
    static AdSize Banner() { return {320, 50}; }
};
enum class AdPosition { Top, Bottom };

// Keep it while the answer is wanted; dropping it cancels the pending answer.
using LoadTicket = platform::Lifetime;

class MobileAds {
public:
    // onComplete runs once, a few frames later (at once in the next frame when
    // the client already finished initialising in this process).
    static void Initialize(World& world, std::function<void()> onComplete);
    static bool isInitialized();
    static void SetRequestConfiguration(const RequestConfiguration&) {}
    // Our events always arrive on the main thread; the switch is kept for callers that set it.
    static inline bool raiseAdEventsOnMainThread = false;
};

class BannerView {
public:
    BannerView(World& world, std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();  // a loaded banner appears (impression, paid follow)
    void Hide() { core_.Hide(); }
    void Destroy() { core_.Destroy(); }
    bool isLoaded() const { return core_.isLoaded(); }
    bool isVisible() const { return core_.isVisible(); }
    bool isDestroyed() const { return core_.isDestroyed(); }
    const std::string& adUnitId() const { return core_.adUnitId(); }
    std::string responseInfo() const;

    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded, onAdClicked, onAdFullScreenContentOpened, onAdFullScreenContentClosed;

private:
    platform::SimulatedBanner core_;
};

// What interstitial and rewarded ads share: showing once, the full-screen events.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // True until the ad was shown or destroyed.
    bool CanShowAd() const { return core_.canShow(); }
    void Destroy() { core_.Destroy(); }
    bool isDestroyed() const { return core_.isDestroyed(); }
    const std::string& adUnitId() const { return core_.adUnitId(); }
    std::string responseInfo() const;
    // The stand-in card while the ad is up, or null.
    const platform::AdCard* card() const { return core_.card(); }

    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded, onAdClicked, onAdFullScreenContentOpened, onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

protected:
    FullScreenAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome, bool rewarded);
    void ShowWith(std::function<void(const Reward&)> onEarned);

private:
    platform::SimulatedFullScreenAd core_;
};

class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    // The callback gets the ad or the error after the configured latency.
    [[nodiscard]] static LoadTicket Load(World& world, std::string adUnitId, const AdRequest& request,
                                         LoadCallback callback);
    void Show() { ShowWith(nullptr); }

    InterstitialAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome)
        : FullScreenAd(world, std::move(adUnitId), outcome, false) {}
};

class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    [[nodiscard]] static LoadTicket Load(World& world, std::string adUnitId, const AdRequest& request,
                                         LoadCallback callback);
    // onUserEarnedReward runs only when the viewer stayed to the end, before closed.
    void Show(std::function<void(const Reward&)> onUserEarnedReward) { ShowWith(std::move(onUserEarnedReward)); }

    RewardedAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome)
        : FullScreenAd(world, std::move(adUnitId), outcome, true) {}
};

}  // namespace engine::admob
