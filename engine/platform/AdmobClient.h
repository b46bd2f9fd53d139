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
#include "engine/platform/FullScreenShow.h"
#include "engine/platform/PlatformEvents.h"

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
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();  // a loaded banner appears (impression, paid follow)
    void Hide();
    void Destroy();
    bool isLoaded() const { return loaded_; }
    bool isVisible() const;
    bool isDestroyed() const { return !lifetime_; }
    const std::string& adUnitId() const { return adUnitId_; }
    std::string responseInfo() const;

    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded, onAdClicked, onAdFullScreenContentOpened, onAdFullScreenContentClosed;

private:
    World& world_;
    std::string adUnitId_;
    AdPosition position_;
    platform::Lifetime lifetime_ = platform::NewLifetime();
    std::unique_ptr<platform::BannerStrip> strip_;
    bool loaded_ = false;
};

// What interstitial and rewarded ads share: showing once, the full-screen events.
class FullScreenAd {
public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // True until the ad was shown or destroyed.
    bool CanShowAd() const { return lifetime_ && !shown_; }
    void Destroy();
    bool isDestroyed() const { return !lifetime_; }
    const std::string& adUnitId() const { return adUnitId_; }
    std::string responseInfo() const;
    // The stand-in card while the ad is up, or null.
    const platform::AdCard* card() const { return show_.card(); }

    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded, onAdClicked, onAdFullScreenContentOpened, onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

protected:
    FullScreenAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome, bool rewarded);
    void ShowWith(std::function<void(const Reward&)> onEarned);

private:
    World& world_;
    std::string adUnitId_;
    platform::AdOutcome outcome_;
    bool rewarded_;
    platform::Lifetime lifetime_ = platform::NewLifetime();
    platform::FullScreenShow show_;
    bool shown_ = false;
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
