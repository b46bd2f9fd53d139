/*
 * Puts this network's events on top of the simulated banner and full-screen ads, which do the
 * actual work. A loader asks SimulateLoad for an answer and, on a fill, builds the ad and hands it
 * over; the ad's Show then passes a script of callbacks to its core. Event members are looked up
 * when they fire, so they may be set or replaced after the call.
 */
#include "engine/platform/YandexClient.h"

#include "engine/core/World.h"

namespace engine::yandex {

namespace {

using platform::Simulation;

// The pointer only selects the overload by ad type and is never read, so null will do. A new ad
// format needs its own overload.
const platform::AdOutcome& OutcomeFor(const Interstitial*) { return Simulation::Current().yandex.interstitial; }
const platform::AdOutcome& OutcomeFor(const RewardedAd*) { return Simulation::Current().yandex.rewarded; }

constexpr const char* kNoAds = "Ad request completed successfully, but there are no ads available.";

// For the unit demo this gives {"adUnitId":"demo","revenue":"0.01","currency":"USD"}.
ImpressionData Impression(const std::string& adUnitId) {
    return {R"({"adUnitId":")" + adUnitId + R"(","revenue":"0.01","currency":"USD"})"};
}

}  // namespace

// ---------------------------------------------------------------- banner

Banner::Banner(World& world, std::string adUnitId, BannerAdSize size, AdPosition position)
    : size_(size), core_(world, std::move(adUnitId), position == AdPosition::TopCenter) {}

void Banner::LoadAd(const AdRequest&) {
    core_.Load(
        Simulation::Current().yandex.banner, [this] { if (onAdLoaded) onAdLoaded(); },
        [this] { if (onAdFailedToLoad) onAdFailedToLoad({core_.adUnitId(), kNoAds}); });
}

void Banner::Show() {
    core_.Show([this] { if (onImpression) onImpression(Impression(core_.adUnitId())); });
}

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome, bool rewarded)
    : core_(world, std::move(adUnitId), outcome, rewarded) {}

void FullScreenAd::Show() {
    platform::SimulatedFullScreenAd::Script script;
    script.opened = [this] { if (onAdShown) onAdShown(); };
    script.impression = [this] { if (onAdImpression) onAdImpression(Impression(adUnitId())); };
    script.clicked = [this] { if (onAdClicked) onAdClicked(); };
    // Goes through the virtual Earned, which does nothing unless the ad type overrides it, as
    // RewardedAd does.
    script.earned = [this] { Earned(); };
    script.closed = [this] { if (onAdDismissed) onAdDismissed(); };
    script.failed = [this](const std::string& reason) { if (onAdFailedToShow) onAdFailedToShow({reason}); };
    core_.Show(std::move(script));
}

// ---------------------------------------------------------------- loaders

template <class Ad>
AdLoader<Ad>::AdLoader(World& world) : world_(world) {}

template <class Ad>
void AdLoader<Ad>::LoadAd(const AdRequestConfiguration& configuration) {
    // Copied at the time of the call: the same outcome decides the load and later the show,
    // whatever the record says by then.
    const platform::AdOutcome outcome = OutcomeFor(static_cast<const Ad*>(nullptr));
    // The unit is copied because the configuration may be gone when the answer comes. lifetime_
    // guards this, so CancelLoading drops the answer.
    platform::SimulateLoad(world_, lifetime_, outcome, [this, unit = configuration.adUnitId, outcome](bool filled) {
        if (!filled) {
            if (onAdFailedToLoad) onAdFailedToLoad({unit, kNoAds});
            return;
        }
        if (onAdLoaded) onAdLoaded(std::make_shared<Ad>(world_, unit, outcome));
    });
}

// Matches the extern declarations in the header; another ad type needs a line in both places.
template class AdLoader<Interstitial>;
template class AdLoader<RewardedAd>;

}  // namespace engine::yandex
