/*
 * Simulates banner, interstitial and rewarded ads, with outcomes and delays taken from the current
 * Simulation settings. A full-screen ad starts in a static Load, which goes through LoadFullScreen
 * and hands the finished ad or an error to the callback. Showing it passes a script of handlers to
 * core_, which reports back through the ad's own callbacks. Initialization is process-wide state
 * kept in Init().
 */
#include "engine/platform/AdmobClient.h"

#include "engine/core/World.h"

namespace engine::admob {

// Outside the anonymous namespace: the simulation's reset reaches it.
struct InitState {
    bool done = false;
    platform::Lifetime lifetime = platform::NewLifetime();
};
// Built on first use, so it is ready even if called during static initialisation.
InitState& Init() {
    static InitState state;
    return state;
}

namespace {

using platform::PlatformEvents;
using platform::Simulation;

constexpr int kNoFill = 3;

AdError NoFill() { return {kNoFill, "No fill."}; }

// A static load: the ad or the error after the configured latency, while the ticket is held.
template <class Ad>
LoadTicket LoadFullScreen(World& world, std::string adUnitId, const platform::AdOutcome& outcome,
                          std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> callback) {
    LoadTicket ticket = platform::NewLifetime();
    // The outcome is copied into the callback, so the ad gets the settings as they stood when Load
    // was called. The world is held by reference and must outlive the pending load.
    platform::SimulateLoad(world, ticket, outcome,
                           [&world, unit = std::move(adUnitId), outcome, callback = std::move(callback)](bool filled) {
                               // With no callback nobody could receive the ad, so none is made.
                               // Otherwise the callback gets either an ad or an error, not both.
                               if (!callback) return;
                               if (!filled) return callback(nullptr, NoFill());
                               callback(std::make_shared<Ad>(world, unit, outcome), std::nullopt);
                           });
    return ticket;
}

}  // namespace

// ---------------------------------------------------------------- initialisation

void MobileAds::Initialize(World& world, std::function<void()> onComplete) {
    InitState& init = Init();
    // Once initialised, a repeat call waits one frame instead of the configured latency. Calls
    // made before the first completes each wait the full latency.
    const int latency = init.done ? 1 : Simulation::Current().admobInitLatencyFrames;
    PlatformEvents::Of(world).Post(init.lifetime, latency, [onComplete = std::move(onComplete)] {
        // Set before the callback runs, so onComplete already sees isInitialized() return true.
        Init().done = true;
        if (onComplete) onComplete();
    });
}

bool MobileAds::isInitialized() { return Init().done; }

// ---------------------------------------------------------------- banner

BannerView::BannerView(World& world, std::string adUnitId, AdSize, AdPosition position)
    : core_(world, std::move(adUnitId), position == AdPosition::Top) {}

void BannerView::LoadAd(const AdRequest&) {
    // The handlers are looked up when the load ends, so they may be assigned after LoadAd is
    // called.
    core_.Load(
        Simulation::Current().admob.banner, [this] { if (onBannerAdLoaded) onBannerAdLoaded(); },
        [this] { if (onBannerAdLoadFailed) onBannerAdLoadFailed(NoFill()); });
}

void BannerView::Show() {
    core_.Show([this] {
        if (onAdImpressionRecorded) onAdImpressionRecorded();
        if (onAdPaid) onAdPaid({1000, "USD"});
    });
}

std::string BannerView::responseInfo() const { return "simulated banner for " + adUnitId(); }

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome, bool rewarded)
    : core_(world, std::move(adUnitId), outcome, rewarded) {}

std::string FullScreenAd::responseInfo() const {
    return std::string("simulated ") + (core_.rewarded() ? "rewarded" : "interstitial") + " ad for " + adUnitId();
}

// The ad's own handlers are read as each event fires, while onEarned is moved into the script and
// belongs to this showing alone.
void FullScreenAd::ShowWith(std::function<void(const Reward&)> onEarned) {
    platform::SimulatedFullScreenAd::Script script;
    script.opened = [this] { if (onAdFullScreenContentOpened) onAdFullScreenContentOpened(); };
    script.impression = [this] {
        if (onAdImpressionRecorded) onAdImpressionRecorded();
        if (onAdPaid) onAdPaid({core_.rewarded() ? 20000 : 10000, "USD"});
    };
    script.clicked = [this] { if (onAdClicked) onAdClicked(); };
    script.earned = [onEarned = std::move(onEarned)] { if (onEarned) onEarned({"coins", 1.0}); };
    script.closed = [this] { if (onAdFullScreenContentClosed) onAdFullScreenContentClosed(); };
    script.failed = [this](const std::string& reason) {
        if (onAdFullScreenContentFailed) onAdFullScreenContentFailed({1, reason});
    };
    core_.Show(std::move(script));
}

LoadTicket InterstitialAd::Load(World& world, std::string adUnitId, const AdRequest&, LoadCallback callback) {
    return LoadFullScreen<InterstitialAd>(world, std::move(adUnitId), Simulation::Current().admob.interstitial,
                                          std::move(callback));
}

LoadTicket RewardedAd::Load(World& world, std::string adUnitId, const AdRequest&, LoadCallback callback) {
    return LoadFullScreen<RewardedAd>(world, std::move(adUnitId), Simulation::Current().admob.rewarded,
                                      std::move(callback));
}

}  // namespace engine::admob

// Clears the done flag and replaces the lifetime that earlier completions were posted with, so the
// next Initialize takes the full latency again.
void engine::platform::detail::ForgetAdmobState() { engine::admob::Init() = {}; }
