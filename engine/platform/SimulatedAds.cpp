/*
 * Plays the network's side of banners and full-screen ads. Each ad object holds a lifetime under
 * which its events are posted to the world's mailbox, so Destroy silences whatever is pending. A
 * banner has to be loaded before Show has any effect, and can be hidden and shown again; a
 * full-screen ad accepts a single Show, whose card reports at its end whether it was watched.
 */
#include "engine/platform/SimulatedAds.h"

namespace engine::platform {

void SimulateLoad(World& world, const Lifetime& owner, const AdOutcome& outcome, std::function<void(bool)> answer) {
    // The fill result is copied at the call, so later changes to the outcome don't affect a load
    // under way.
    PlatformEvents::Of(world).Post(owner, outcome.loadLatencyFrames,
                                   [fill = outcome.fill, answer = std::move(answer)] { answer(fill); });
}

// ---------------------------------------------------------------- banner

SimulatedBanner::SimulatedBanner(World& world, std::string adUnitId, bool atTop)
    : world_(world), adUnitId_(std::move(adUnitId)), atTop_(atTop) {}

void SimulatedBanner::Load(const AdOutcome& outcome, std::function<void()> onLoaded, std::function<void()> onNoFill) {
    if (!lifetime_) return;
    // Capturing this relies on the lifetime: once it is reset, the mailbox drops the callback
    // instead of running it.
    SimulateLoad(world_, lifetime_, outcome,
                 [this, onLoaded = std::move(onLoaded), onNoFill = std::move(onNoFill)](bool filled) {
                     if (!filled) {
                         if (onNoFill) onNoFill();
                         return;
                     }
                     loaded_ = true;
                     if (onLoaded) onLoaded();
                 });
}

void SimulatedBanner::Show(std::function<void()> onImpression) {
    // Showing a visible banner again does nothing, so it posts no second impression; showing it
    // after Hide does post one.
    if (!lifetime_ || !loaded_ || isVisible()) return;
    if (!strip_) strip_ = std::make_unique<BannerStrip>(world_, atTop_);
    strip_->SetVisible(true);
    if (onImpression) PlatformEvents::Of(world_).Post(lifetime_, 1, std::move(onImpression));
}

void SimulatedBanner::Hide() {
    if (strip_) strip_->SetVisible(false);
}

void SimulatedBanner::Destroy() {
    // Never renewed, so later Load and Show calls return at once.
    lifetime_.reset();
    strip_.reset();
    loaded_ = false;
}

// ---------------------------------------------------------------- full-screen ads

SimulatedFullScreenAd::SimulatedFullScreenAd(World& world, std::string adUnitId, const AdOutcome& outcome,
                                             bool rewarded)
    : world_(world), adUnitId_(std::move(adUnitId)), outcome_(outcome), rewarded_(rewarded) {}

void SimulatedFullScreenAd::Destroy() {
    // Dropped before the card, so the callback the card holds can no longer post anything.
    lifetime_.reset();
    card_.reset();
}

void SimulatedFullScreenAd::Show(Script script) {
    if (!lifetime_) return;
    PlatformEvents& events = PlatformEvents::Of(world_);
    auto post = [&events, weak = std::weak_ptr<int>(lifetime_)](const std::function<void()>& fn) {
        if (!fn) return;
        if (auto owner = weak.lock()) events.Post(owner, 1, fn);
    };
    auto refuse = [&](const char* reason) {
        if (script.failed) post([failed = script.failed, reason = std::string(reason)] { failed(reason); });
    };
    if (shown_) return refuse("The ad has already been shown.");
    // A show that fails still uses the ad up.
    shown_ = true;
    // Refusals from here on come after the ad is marked as shown. If another card is open, this
    // Show fails, and a retry once that card has closed is refused as already shown.
    if (outcome_.showFails) return refuse("The ad could not be presented.");
    if (AdCard::anyOpen()) return refuse("Another ad is already showing.");
    post(script.opened);
    post(script.impression);
    if (outcome_.clicked) post(script.clicked);
    // Null for interstitials, which post then skips, so a card watched to its end gives only
    // closed.
    auto earned = rewarded_ ? script.earned : nullptr;
    card_ = std::make_unique<AdCard>(world_, outcome_, rewarded_ ? "Rewarded video" : "Interstitial",
                                     [post, earned, closed = script.closed](bool watched) {
                                         if (watched) post(earned);
                                         post(closed);
                                     });
}

}  // namespace engine::platform
