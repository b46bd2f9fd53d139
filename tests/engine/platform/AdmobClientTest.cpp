// The simulated AdMob-style client: initialisation, loads by latency and fill,
// the full-screen show order, rewards only for a watched video, and destroy
// silencing whatever was still pending.
#include "engine/platform/AdmobClient.h"

#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::admob;
using platformtest::PlatformFixture;

namespace {

// Drives the simulated ad client frame by frame and checks which callbacks arrive, in which order
// and in which frame. A test first sets latency, fill or outcome through sim(), then loads an ad,
// steps the harness h until the callback hands the ad over, subscribes to its events and shows it.
// Events and rewards go into the fixture's shared log, so one comparison covers both what happened
// and its order. The ticket a load returns has to stay alive until the answer, because dropping it
// cancels the load.
class AdmobClientTest : public PlatformFixture {
protected:
    // Subscribes every full-screen event to the log.
    void Listen(FullScreenAd& ad) {
        ad.onAdFullScreenContentOpened = Note("opened");
        ad.onAdImpressionRecorded = Note("impression");
        // Just the currency code enters the log, so the expected lists hold "paid USD" whatever
        // the amount is.
        ad.onAdPaid = [this](const AdValue& v) { Record("paid " + v.currencyCode); };
        ad.onAdClicked = Note("clicked");
        ad.onAdFullScreenContentClosed = Note("closed");
        ad.onAdFullScreenContentFailed = [this](const AdError&) { Record("failed"); };
    }
    // The local ticket lives through the stepping, which keeps the load going and the captured
    // reference to ad valid. If no ad arrives within 200 frames the result is null, so callers
    // assert on it before use.
    std::shared_ptr<RewardedAd> LoadRewarded() {
        std::shared_ptr<RewardedAd> ad;
        auto ticket = RewardedAd::Load(world(), "unit-r", {}, [&](auto loaded, auto) { ad = loaded; });
        h.StepUntil([&] { return ad != nullptr; }, 200);
        return ad;
    }
};

TEST_F(AdmobClientTest, InitialisesOncePerProcessAndAnswersInALaterFrame) {
    sim().admobInitLatencyFrames = 12;
    int done = 0;
    MobileAds::Initialize(world(), [&] { ++done; });
    EXPECT_EQ(done, 0) << "never from inside the call";
    // Eleven frames and then one more pin the answer to exactly frame 12: an early callback fails
    // the first check, a late one the second.
    h.Step(11);
    EXPECT_EQ(done, 0);
    h.Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(MobileAds::isInitialized());
    // The latency is still set to 12, yet this call must finish after a single step, since the
    // wait applies to the first initialisation.
    MobileAds::Initialize(world(), [&] { ++done; });
    h.Step(1);
    EXPECT_EQ(done, 2) << "an initialised client completes at once, in the next frame";
}

TEST_F(AdmobClientTest, LoadsAnswerAfterTheirLatencyWithTheAdOrANoFillError) {
    struct Case {
        // A latency of 0 still answers one frame later, as callbacks never run inside the call;
        // hence the std::max(1, latency) below.
        bool fill;
        int latency;
    } cases[] = {{true, 1}, {true, 45}, {false, 3}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " latency " << c.latency);
        sim().admob.interstitial.fill = c.fill;
        sim().admob.interstitial.loadLatencyFrames = c.latency;
        // The frame counter keeps running from case to case, so the latency is measured as a
        // difference from this start.
        const uint64_t start = frame();
        uint64_t answered = 0;
        std::shared_ptr<InterstitialAd> ad;
        std::optional<AdError> error;
        auto ticket = InterstitialAd::Load(world(), "unit-i", {}, [&](auto a, auto e) {
            answered = frame();
            ad = a;
            error = e;
        });
        // Two spare frames let a late answer show up as a wrong number. For latency 45 the loop
        // runs 47 frames and the difference must still be 45. With no answer at all, answered
        // stays 0 and the comparison fails too.
        h.Step(std::max(1, c.latency) + 2);
        EXPECT_EQ(answered - start, static_cast<uint64_t>(std::max(1, c.latency)));
        EXPECT_EQ(ad != nullptr, c.fill);
        EXPECT_EQ(error.has_value(), !c.fill);
        if (ad) {
            EXPECT_TRUE(ad->CanShowAd());
            EXPECT_EQ(ad->adUnitId(), "unit-i");
        }
    }
}

TEST_F(AdmobClientTest, DroppingTheTicketCancelsTheLoad) {
    bool answered = false;
    {
        // The inner scope destroys the ticket before any frame has run, so the load is still
        // pending when it is cancelled.
        auto ticket = InterstitialAd::Load(world(), "unit-i", {}, [&](auto, auto) { answered = true; });
    }
    h.Step(60);
    EXPECT_FALSE(answered);
}

TEST_F(AdmobClientTest, AShownInterstitialCoversTheGameThenClosesInNetworkOrder) {
    sim().admob.interstitial.durationSeconds = 1.f;
    std::shared_ptr<InterstitialAd> ad;
    auto ticket = InterstitialAd::Load(world(), "unit-i", {}, [&](auto a, auto) { ad = a; });
    h.StepUntil([&] { return ad != nullptr; }, 100);
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show();
    EXPECT_TRUE(log.empty()) << "events wait for the next frame";
    EXPECT_FALSE(ad->CanShowAd());
    // The cover and the pause take effect inside Show itself, while the events are held back until
    // the next frame.
    ASSERT_NE(h.Find("AdStandIn/Cover/Close"), nullptr);
    EXPECT_TRUE(Application::isPaused());
    h.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    // The ad lasts 1 second, so 1.2 seconds leaves a margin for closing, which also lifts the
    // pause and removes the card.
    h.StepSeconds(1.2);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(h.Find("AdStandIn"), nullptr);
    // Showing a used ad is reported through the failure event one frame later, not by the call
    // itself.
    ad->Show();
    h.Step(1);
    EXPECT_EQ(log.back(), "failed") << "an ad shows once";
}

TEST_F(AdmobClientTest, TheRewardComesOnlyWhenTheVideoWasWatched) {
    struct Case {
        const char* name;
        std::optional<float> skipAfter;
        bool showFails;
        bool clicked;
        std::vector<std::string> expected;
    } cases[] = {
        {"watched", std::nullopt, false, false, {"opened", "impression", "paid USD", "reward", "closed"}},
        {"watched, tapped", std::nullopt, false, true, {"opened", "impression", "paid USD", "clicked", "reward", "closed"}},
        {"skipped", 0.5f, false, false, {"opened", "impression", "paid USD", "closed"}},
        {"fails to open", std::nullopt, true, false, {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is compared as a whole list, so entries left from the previous case would break
        // the match.
        log.clear();
        frames.clear();
        sim().admob.rewarded.durationSeconds = 2.f;
        sim().admob.rewarded.skipAfterSeconds = c.skipAfter;
        sim().admob.rewarded.showFails = c.showFails;
        sim().admob.rewarded.clicked = c.clicked;
        auto ad = LoadRewarded();
        ASSERT_TRUE(ad);
        Listen(*ad);
        // The reward is written to the same log as the events, which proves that it comes before
        // "closed". With a skip at 0.5 of 2 seconds it must be missing from the list.
        ad->Show([this](const Reward&) { Record("reward"); });
        // A show that fails must not put up a card even for a moment, so this is checked before
        // any frame runs.
        EXPECT_EQ(h.Find("AdStandIn") != nullptr, !c.showFails);
        h.StepSeconds(3.0);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(Application::isPaused());
    }
}

TEST_F(AdmobClientTest, DestroyingAShowingAdRemovesTheCardAndSilencesItsEvents) {
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show([this](const Reward&) { Record("reward"); });
    // Destroy comes before the first frame after Show, so even "opened" is still waiting. Nothing
    // at all may reach the log afterwards, neither events nor the reward.
    ad->Destroy();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_FALSE(ad->CanShowAd());
    h.StepSeconds(6.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h.Find("AdStandIn"), nullptr);
    // The time scale has to be back at 1 as well, or the game would stay slowed or frozen after
    // the card is gone.
    EXPECT_EQ(world().time().timeScale, 1.f);
}

TEST_F(AdmobClientTest, TheBannerLoadsShowsAndGoesWithItsView) {
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill);
        log.clear();
        sim().admob.banner.fill = fill;
        auto banner = std::make_unique<BannerView>(world(), "unit-b", AdSize::Banner(), AdPosition::Bottom);
        // Show is called from inside the loaded callback, so the client has to allow a call back
        // into the view while it is reporting. The impression then follows "loaded" in the log.
        banner->onBannerAdLoaded = [&] {
            Record("loaded");
            banner->Show();
        };
        banner->onBannerAdLoadFailed = [this](const AdError&) { Record("load failed"); };
        banner->onAdImpressionRecorded = Note("impression");
        banner->LoadAd({});
        h.Step(40);
        const std::vector<std::string> expected =
            fill ? std::vector<std::string>{"loaded", "impression"} : std::vector<std::string>{"load failed"};
        EXPECT_EQ(log, expected);
        EXPECT_EQ(banner->isVisible(), fill);
        EXPECT_EQ(h.Find("BannerStandIn") != nullptr, fill);
        EXPECT_FALSE(Application::isPaused()) << "a banner never pauses the game";
        // Destroying the view is what takes the banner away; the step gives the scene one frame to
        // remove the object before the lookup.
        banner.reset();
        h.Step(1);
        EXPECT_EQ(h.Find("BannerStandIn"), nullptr);
    }
}

}  // namespace
