#pragma once
// Our simulated client of the Yandex-style network: a banner, and loaders that
// deliver interstitial and rewarded ads by ad unit through loaded / failed
// events. There is no initialisation call. Every event arrives on the main
// thread in a later frame's input phase (never from inside the call), and how
// the network answers comes from Simulation::Current().yandex. Events are plain
// std::function members: set the ones you care about.
//
//   yandex::RewardedAdLoader loader(world);
//   loader.onAdLoaded = [&](std::shared_ptr<yandex::RewardedAd> ad) { ad->onRewarded = ...; ad->Show(); };
//   loader.LoadAd({unit});
//
// Destroying a loader or an ad (or calling Destroy) drops its pending events;
// the world must outlive the objects made with it.
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/SimulatedAds.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::yandex {

struct AdRequest {};  // built with the default settings
struct AdRequestConfiguration {
    std::string adUnitId;
};
struct AdFailedToLoadEventArgs {
    std::string adUnitId;
    std::string message;
};
struct AdFailureEventArgs {
    std::string message;
};
struct ImpressionData {
    std::string rawData;
};
struct Reward {
    int amount = 0;
    std::string type;
};
struct BannerAdSize {
    int width = 320, height = 50;
    static BannerAdSize InlineSize(int width, int maxHeight) { return {width, maxHeight}; }
};
enum class AdPosition { TopCenter, BottomCenter };

class Banner {
public:
    Banner(World& world, std::string adUnitId, BannerAdSize size, AdPosition position);
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();  // a loaded banner appears (impression follows)
    void Hide() { core_.Hide(); }
    void Destroy() { core_.Destroy(); }
    bool isLoaded() const { return core_.isLoaded(); }
    bool isVisible() const { return core_.isVisible(); }
    bool isDestroyed() const { return core_.isDestroyed(); }
    const BannerAdSize& size() const { return size_; }

    std::function<void()> onAdLoaded, onAdClicked, onLeftApplication, onReturnedToApplication;
    std::function<void(const AdFailedToLoadEventArgs&)> onAdFailedToLoad;
    std::function<void(const ImpressionData&)> onImpression;

private:
    BannerAdSize size_;
    platform::SimulatedBanner core_;
};

// What interstitial and rewarded ads share: shown once, the full-screen events.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void Show();
    void Destroy() { core_.Destroy(); }
    bool isDestroyed() const { return core_.isDestroyed(); }
    bool wasShown() const { return core_.wasShown(); }
    const std::string& adUnitId() const { return core_.adUnitId(); }
    const platform::AdCard* card() const { return core_.card(); }

    std::function<void()> onAdShown, onAdDismissed, onAdClicked;
    std::function<void(const AdFailureEventArgs&)> onAdFailedToShow;
    std::function<void(const ImpressionData&)> onAdImpression;

protected:
    FullScreenAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome, bool rewarded);
    // Rewarded ads hand the reward out just before they are dismissed.
    virtual void Earned() {}

private:
    platform::SimulatedFullScreenAd core_;
};

class Interstitial final : public FullScreenAd {
public:
    Interstitial(World& world, std::string adUnitId, const platform::AdOutcome& outcome)
        : FullScreenAd(world, std::move(adUnitId), outcome, false) {}
};

class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome)
        : FullScreenAd(world, std::move(adUnitId), outcome, true) {}
    // Only when the viewer stayed to the end, before onAdDismissed.
    std::function<void(const Reward&)> onRewarded;

private:
    void Earned() override {
        if (onRewarded) onRewarded({1, "coins"});
    }
};

// Delivers ads of one format; each LoadAd answers with onAdLoaded or onAdFailedToLoad.
template <class Ad>
class AdLoader {
public:
    explicit AdLoader(World& world);
    ~AdLoader() { CancelLoading(); }
    AdLoader(const AdLoader&) = delete;
    AdLoader& operator=(const AdLoader&) = delete;

    void LoadAd(const AdRequestConfiguration& configuration);
    // Pending answers are dropped; the loader stays usable.
    void CancelLoading() { lifetime_ = platform::NewLifetime(); }

    std::function<void(std::shared_ptr<Ad>)> onAdLoaded;
    std::function<void(const AdFailedToLoadEventArgs&)> onAdFailedToLoad;

private:
    World& world_;
    platform::Lifetime lifetime_ = platform::NewLifetime();
};

using InterstitialAdLoader = AdLoader<Interstitial>;
using RewardedAdLoader = AdLoader<RewardedAd>;
extern template class AdLoader<Interstitial>;
extern template class AdLoader<RewardedAd>;

}  // namespace engine::yandex
