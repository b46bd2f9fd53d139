// The simulated Yandex-style client: loaders answer loaded or failed-to-load
// after their latency, a rewarded ad runs shown → impression → rewarded →
// dismissed, and releasing a loader or an ad drops its pending events.
#include "engine/platform/YandexClient.h"

#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::yandex;
using platformtest::PlatformFixture;

namespace {

class YandexClientTest : public PlatformFixture {
protected:
    // Takes the base type so interstitials and rewarded ads share it. The reward handler is set
    // separately by the test that needs it.
    void Listen(FullScreenAd& ad) {
        ad.onAdShown = Note("shown");
        ad.onAdImpression = [this](const ImpressionData&) { Record("impression"); };
        ad.onAdClicked = Note("clicked");
        ad.onAdDismissed = Note("dismissed");
        ad.onAdFailedToShow = [this](const AdFailureEventArgs&) { Record("failed to show"); };
    }
};

TEST_F(YandexClientTest, LoadersAnswerAfterTheirLatencyWithTheAdOrAFailure) {
    struct Case {
        bool fill;
        int latency;
    } cases[] = {{true, 1}, {true, 20}, {false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " latency " << c.latency);
        log.clear();
        // Must be cleared together with the log: Record only resizes this list to the log's
        // length, so with one old entry left in place the new first entry would keep the previous
        // case's frame number.
        frames.clear();
        // The settings belong to the shared simulation and stay for later cases, so each case
        // writes both of them before it loads.
        sim().yandex.interstitial.fill = c.fill;
        sim().yandex.interstitial.loadLatencyFrames = c.latency;
        InterstitialAdLoader loader(world());
        std::shared_ptr<Interstitial> ad;
        loader.onAdLoaded = [&](std::shared_ptr<Interstitial> a) {
            ad = a;
            Record("loaded");
        };
        loader.onAdFailedToLoad = [this](const AdFailedToLoadEventArgs& e) { Record("failed " + e.adUnitId); };
        const uint64_t start = frame();
        loader.LoadAd({"unit-i"});
        // LoadAd must not answer from inside the call, whatever the latency.
        EXPECT_TRUE(log.empty());
        // Two frames past the due one, so that an extra answer would also be caught by the size
        // check below.
        h.Step(c.latency + 2);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.fill ? "loaded" : "failed unit-i");
        // The answer is due on an exact frame: with latency 20 and a load in frame 100, it arrives
        // in frame 120.
        EXPECT_EQ(frames[0] - start, static_cast<uint64_t>(c.latency));
        EXPECT_EQ(ad != nullptr, c.fill);
    }
}

TEST_F(YandexClientTest, ARewardedAdIsRewardedOnlyWhenWatchedAndAlwaysDismissed) {
    struct Case {
        const char* name;
        std::optional<float> skipAfter;
        bool showFails;
        std::vector<std::string> expected;
    } cases[] = {
        {"watched", std::nullopt, false, {"shown", "impression", "rewarded", "dismissed"}},
        {"skipped", 0.25f, false, {"shown", "impression", "dismissed"}},
        {"fails to show", std::nullopt, true, {"failed to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        frames.clear();
        // The ad lasts 1 second, so the viewer who skips at 0.25 leaves before the reward, and the
        // 1.5 seconds stepped below outlast every case.
        sim().yandex.rewarded.durationSeconds = 1.f;
        sim().yandex.rewarded.skipAfterSeconds = c.skipAfter;
        sim().yandex.rewarded.showFails = c.showFails;
        RewardedAdLoader loader(world());
        std::shared_ptr<RewardedAd> ad;
        loader.onAdLoaded = [&](std::shared_ptr<RewardedAd> a) { ad = a; };
        loader.LoadAd({"unit-r"});
        // The load latency is left at its default here, so the test waits for the ad, with 100
        // frames as the limit.
        ASSERT_TRUE(h.StepUntil([&] { return ad != nullptr; }, 100));
        Listen(*ad);
        // A reward without a positive amount gets a different name, which makes the log comparison
        // fail.
        ad->onRewarded = [this](const Reward& r) { Record(r.amount > 0 ? "rewarded" : "rewarded nothing"); };
        ad->Show();
        // Card and pause are checked before any frame runs: Show opens the card itself, and a
        // failed show must not pause the game even briefly.
        EXPECT_EQ(ad->card() != nullptr, !c.showFails);
        EXPECT_EQ(Application::isPaused(), !c.showFails);
        h.StepSeconds(1.5);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(Application::isPaused());
    }
}

TEST_F(YandexClientTest, ReleasingTheLoaderOrTheAdDropsPendingEvents) {
    bool loaded = false;
    {
        InterstitialAdLoader loader(world());
        loader.onAdLoaded = [&](auto) { loaded = true; };
        loader.LoadAd({"unit-i"});
        h.Step(5);
    }
    h.Step(60);
    EXPECT_FALSE(loaded) << "a released loader answers nothing";

    InterstitialAdLoader loader(world());
    std::shared_ptr<Interstitial> ad;
    loader.onAdLoaded = [&](auto a) { ad = a; };
    loader.LoadAd({"unit-i"});
    ASSERT_TRUE(h.StepUntil([&] { return ad != nullptr; }, 100));
    Listen(*ad);
    ad->Show();
    // Destroyed in the same frame as the show, before any step, so even "shown" is still waiting
    // and the log must stay empty. The card and its pause have to go too.
    ad->Destroy();
    h.StepSeconds(6.0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(h.Find("AdStandIn"), nullptr);
}

TEST_F(YandexClientTest, OnlyOneFullScreenAdCoversTheScreenAtATime) {
    InterstitialAdLoader loader(world());
    std::vector<std::shared_ptr<Interstitial>> ads;
    loader.onAdLoaded = [&](auto a) { ads.push_back(a); };
    // One loader serves two requests, and each must produce its own ad.
    loader.LoadAd({"unit-i"});
    loader.LoadAd({"unit-i"});
    ASSERT_TRUE(h.StepUntil([&] { return ads.size() == 2; }, 100));
    Listen(*ads[0]);
    ads[1]->onAdFailedToShow = [this](const AdFailureEventArgs&) { Record("second failed to show"); };
    ads[0]->Show();
    // No frame runs between the two shows, so the first ad has to hold the screen as soon as its
    // Show returns, not once its shown event is delivered.
    ads[1]->Show();
    h.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "impression", "second failed to show"}));
}

TEST_F(YandexClientTest, TheBannerRaisesLoadedThenAnImpressionOnceShown) {
    Banner banner(world(), "unit-b", BannerAdSize::InlineSize(360, 50), AdPosition::BottomCenter);
    // Showing from inside the loaded callback is the point here: the impression must follow the
    // show and not the load.
    banner.onAdLoaded = [&] {
        Record("loaded");
        banner.Show();
    };
    banner.onImpression = [this](const ImpressionData&) { Record("impression"); };
    banner.LoadAd({});
    // Has to cover the load latency and the impression that follows it.
    h.Step(40);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "impression"}));
    EXPECT_TRUE(banner.isVisible());
    // Visibility must drop at once, without a frame in between.
    banner.Destroy();
    EXPECT_FALSE(banner.isVisible());
}

}  // namespace
