#include "engine/platform/AdmobClient.h"

#include "engine/core/World.h"

namespace engine::admob {

// Outside the anonymous namespace: the simulation's reset reaches it.
struct InitState {
    bool done = false;
    platform::Lifetime lifetime = platform::NewLifetime();
};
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
    PlatformEvents::Of(world).Post(ticket, outcome.loadLatencyFrames,
                                   [&world, unit = std::move(adUnitId), outcome, callback = std::move(callback)] {
                                       if (!callback) return;
                                       if (!outcome.fill) return callback(nullptr, NoFill());
                                       callback(std::make_shared<Ad>(world, unit, outcome), std::nullopt);
                                   });
    return ticket;
}

}  // namespace

// ---------------------------------------------------------------- initialisation

void MobileAds::Initialize(World& world, std::function<void()> onComplete) {
    InitState& init = Init();
    const int latency = init.done ? 1 : Simulation::Current().admobInitLatencyFrames;
    PlatformEvents::Of(world).Post(init.lifetime, latency, [onComplete = std::move(onComplete)] {
        Init().done = true;
        if (onComplete) onComplete();
    });
}

bool MobileAds::isInitialized() { return Init().done; }

// ---------------------------------------------------------------- banner

BannerView::BannerView(World& world, std::string adUnitId, AdSize, AdPosition position)
    : world_(world), adUnitId_(std::move(adUnitId)), position_(position) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (!lifetime_) return;
    const platform::AdOutcome outcome = Simulation::Current().admob.banner;
    PlatformEvents::Of(world_).Post(lifetime_, outcome.loadLatencyFrames, [this, fill = outcome.fill] {
        if (!fill) {
            if (onBannerAdLoadFailed) onBannerAdLoadFailed(NoFill());
            return;
        }
        loaded_ = true;
        if (onBannerAdLoaded) onBannerAdLoaded();
    });
}

void BannerView::Show() {
    if (!lifetime_ || !loaded_ || isVisible()) return;
    if (!strip_) strip_ = std::make_unique<platform::BannerStrip>(world_, adUnitId_, position_ == AdPosition::Top);
    strip_->SetVisible(true);
    PlatformEvents::Of(world_).Post(lifetime_, 1, [this] {
        if (onAdImpressionRecorded) onAdImpressionRecorded();
        if (onAdPaid) onAdPaid({1000, "USD"});
    });
}

void BannerView::Hide() {
    if (strip_) strip_->SetVisible(false);
}

bool BannerView::isVisible() const { return strip_ && strip_->visible(); }

void BannerView::Destroy() {
    lifetime_.reset();
    strip_.reset();
    loaded_ = false;
}

std::string BannerView::responseInfo() const { return "simulated banner for " + adUnitId_; }

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(World& world, std::string adUnitId, const platform::AdOutcome& outcome, bool rewarded)
    : world_(world), adUnitId_(std::move(adUnitId)), outcome_(outcome), rewarded_(rewarded) {}

FullScreenAd::~FullScreenAd() { Destroy(); }

void FullScreenAd::Destroy() {
    lifetime_.reset();
    show_.Cancel();
}

std::string FullScreenAd::responseInfo() const {
    return std::string("simulated ") + (rewarded_ ? "rewarded" : "interstitial") + " ad for " + adUnitId_;
}

void FullScreenAd::ShowWith(std::function<void(const Reward&)> onEarned) {
    if (!lifetime_) return;
    if (shown_) {
        PlatformEvents::Of(world_).Post(lifetime_, 1, [this] {
            if (onAdFullScreenContentFailed) onAdFullScreenContentFailed({1, "The ad has already been shown."});
        });
        return;
    }
    shown_ = true;
    platform::FullScreenShow::Script script;
    script.opened = [this] { if (onAdFullScreenContentOpened) onAdFullScreenContentOpened(); };
    script.impression = [this] {
        if (onAdImpressionRecorded) onAdImpressionRecorded();
        if (onAdPaid) onAdPaid({rewarded_ ? 20000 : 10000, "USD"});
    };
    script.clicked = [this] { if (onAdClicked) onAdClicked(); };
    if (rewarded_)
        script.earned = [onEarned = std::move(onEarned)] { if (onEarned) onEarned({"coins", 1.0}); };
    script.closed = [this] { if (onAdFullScreenContentClosed) onAdFullScreenContentClosed(); };
    script.failed = [this](const std::string& reason) {
        if (onAdFullScreenContentFailed) onAdFullScreenContentFailed({1, reason});
    };
    show_.Start(world_, lifetime_, outcome_, rewarded_ ? "Rewarded video" : "Interstitial", std::move(script));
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

void engine::platform::detail::ForgetAdmobState() { engine::admob::Init() = {}; }
