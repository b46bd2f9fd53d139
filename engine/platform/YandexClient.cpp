#include "engine/platform/YandexClient.h"

#include "engine/core/World.h"

namespace engine::yandex {

namespace {

using platform::PlatformEvents;
using platform::Simulation;

const platform::AdOutcome& OutcomeFor(const Interstitial*) { return Simulation::Current().yandex.interstitial; }
const platform::AdOutcome& OutcomeFor(const RewardedAd*) { return Simulation::Current().yandex.rewarded; }

ImpressionData Impression(const std::string& adUnitId) {
    return {R"({"adUnitId":")" + adUnitId + R"(","revenue":"0.01","currency":"USD"})"};
}

}  // namespace

// ---------------------------------------------------------------- banner

Banner::Banner(World& world, std::string adUnitId, BannerAdSize size, AdPosition position)
    : world_(world), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

Banner::~Banner() { Destroy(); }

void Banner::LoadAd(const AdRequest&) {
    if (!lifetime_) return;
    const platform::AdOutcome outcome = Simulation::Current().yandex.banner;
    PlatformEvents::Of(world_).Post(lifetime_, outcome.loadLatencyFrames, [this, fill = outcome.fill] {
        if (!fill) {
            if (onAdFailedToLoad) onAdFailedToLoad({adUnitId_, "Ad request completed successfully, but there are no ads available."});
            return;
        }
        loaded_ = true;
        if (onAdLoaded) onAdLoaded();
    });
}

void Banner::Show() {
    if (!lifetime_ || !loaded_ || isVisible()) return;
    if (!strip_) strip_ = std::make_unique<platform::BannerStrip>(world_, adUnitId_, position_ == AdPosition::TopCenter);
    strip_->SetVisible(true);
    PlatformEvents::Of(world_).Post(lifetime_, 1, [this] {
        if (onImpression) onImpression(Impression(adUnitId_));
    });
}

void Banner::Hide() {
    if (strip_) strip_->SetVisible(false);
}

bool Banner::isVisible() const { return strip_ && strip_->visible(); }

void Banner::Destroy() {
    lifetime_.reset();
    strip_.reset();
    loaded_ = false;
}

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome, bool rewarded)
    : world_(world), adUnitId_(std::move(adUnitId)), outcome_(outcome), rewarded_(rewarded) {}

FullScreenAd::~FullScreenAd() { Destroy(); }

void FullScreenAd::Destroy() {
    lifetime_.reset();
    show_.Cancel();
}

void FullScreenAd::Show() {
    if (!lifetime_) return;
    if (shown_) {
        PlatformEvents::Of(world_).Post(lifetime_, 1, [this] {
            if (onAdFailedToShow) onAdFailedToShow({"The ad has already been shown."});
        });
        return;
    }
    shown_ = true;
    platform::FullScreenShow::Script script;
    script.opened = [this] { if (onAdShown) onAdShown(); };
    script.impression = [this] { if (onAdImpression) onAdImpression(Impression(adUnitId_)); };
    script.clicked = [this] { if (onAdClicked) onAdClicked(); };
    if (rewarded_) script.earned = [this] { Earned(); };
    script.closed = [this] { if (onAdDismissed) onAdDismissed(); };
    script.failed = [this](const std::string& reason) { if (onAdFailedToShow) onAdFailedToShow({reason}); };
    show_.Start(world_, lifetime_, outcome_, rewarded_ ? "Rewarded video" : "Interstitial", std::move(script));
}

// ---------------------------------------------------------------- loaders

template <class Ad>
AdLoader<Ad>::AdLoader(World& world) : world_(world) {}

template <class Ad>
void AdLoader<Ad>::LoadAd(const AdRequestConfiguration& configuration) {
    const platform::AdOutcome outcome = OutcomeFor(static_cast<const Ad*>(nullptr));
    PlatformEvents::Of(world_).Post(lifetime_, outcome.loadLatencyFrames, [this, unit = configuration.adUnitId, outcome] {
        if (!outcome.fill) {
            if (onAdFailedToLoad) onAdFailedToLoad({unit, "Ad request completed successfully, but there are no ads available."});
            return;
        }
        if (onAdLoaded) onAdLoaded(std::make_shared<Ad>(world_, unit, outcome));
    });
}

template class AdLoader<Interstitial>;
template class AdLoader<RewardedAd>;

}  // namespace engine::yandex
