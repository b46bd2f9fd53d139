#pragma once
// The simulated ad both network clients are built on. Each client keeps its own
// names, events and payloads; what a simulated ad does is written once here:
// a load answers after the outcome's latency with a fill or a no-fill, a banner
// is the strip along the screen edge, and a full-screen ad shows once as the
// stand-in card with its events in order (opened, impression, a click if the
// viewer taps, the reward when the card ran to the end, closed). Every answer
// is posted to a later frame under the ad's lifetime, so destroying the ad
// silences whatever is still pending.
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Simulation.h"
#include "engine/platform/StandIn.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

// Answers filled (or not, by outcome.fill) after outcome.loadLatencyFrames, while owner lives.
void SimulateLoad(World& world, const Lifetime& owner, const AdOutcome& outcome, std::function<void(bool filled)> answer);

class SimulatedBanner {
public:
    SimulatedBanner(World& world, std::string adUnitId, bool atTop);
    ~SimulatedBanner() { Destroy(); }
    SimulatedBanner(const SimulatedBanner&) = delete;
    SimulatedBanner& operator=(const SimulatedBanner&) = delete;

    // onLoaded (the banner is loaded by then) or onNoFill, after the latency.
    void Load(const AdOutcome& outcome, std::function<void()> onLoaded, std::function<void()> onNoFill);
    // A loaded, hidden banner appears; onImpression follows in the next frame.
    void Show(std::function<void()> onImpression);
    void Hide();
    // Gone for good: the strip goes and nothing pending arrives.
    void Destroy();
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return strip_ && strip_->visible(); }
    bool isDestroyed() const { return !lifetime_; }
    const std::string& adUnitId() const { return adUnitId_; }

private:
    World& world_;
    std::string adUnitId_;
    bool atTop_;
    Lifetime lifetime_ = NewLifetime();
    std::unique_ptr<BannerStrip> strip_;
    bool loaded_ = false;
};

class SimulatedFullScreenAd {
public:
    // The client's events, each optional; `earned` only matters for rewarded ads.
    struct Script {
        std::function<void()> opened;
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void()> earned;
        std::function<void()> closed;
        std::function<void(const std::string& reason)> failed;
    };

    SimulatedFullScreenAd(World& world, std::string adUnitId, const AdOutcome& outcome, bool rewarded);
    ~SimulatedFullScreenAd() { Destroy(); }
    SimulatedFullScreenAd(const SimulatedFullScreenAd&) = delete;
    SimulatedFullScreenAd& operator=(const SimulatedFullScreenAd&) = delete;

    // Opens the card the first time. A second show, an outcome that fails to
    // show, or another card already on screen posts `failed` instead.
    void Show(Script script);
    // The ad went away: an open card closes without a word and the game resumes.
    void Destroy();
    bool canShow() const { return lifetime_ && !shown_; }
    bool wasShown() const { return shown_; }
    bool isDestroyed() const { return !lifetime_; }
    bool rewarded() const { return rewarded_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // The stand-in card while the ad is up, or null.
    const AdCard* card() const { return card_.get(); }

private:
    World& world_;
    std::string adUnitId_;
    AdOutcome outcome_;
    bool rewarded_;
    Lifetime lifetime_ = NewLifetime();
    std::unique_ptr<AdCard> card_;
    bool shown_ = false;
};

}  // namespace engine::platform
