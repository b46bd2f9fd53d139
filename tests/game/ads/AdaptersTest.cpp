// The two network adapters: AdMob's retry and reload limits and its
// once-per-process initialisation, Yandex's readiness counter and its
// interstitial replacement switch.
#include "tests/game/ads/AdsStage.h"

#include <vector>

namespace game::testing {
namespace {

using Adapters = AdsStage;

// ---------------------------------------------------------------- AdMob

TEST_F(Adapters, AdmobRetriesAFailingFormatFourTimesTenSecondsApartThenStops) {
    // Both formats fail on each load, and this is set before Load because the adapter requests its
    // ads at start-up.
    sim().admob.interstitial.fill = false;
    sim().admob.rewarded.fill = false;
    Load();
    ADSadmob* admob = adapter<ADSadmob>();
    std::vector<double> interFailures, rewardFailures;
    int inter = 0, reward = 0;
    const double frame = 1.0 / 60.0;
    // Stepping one frame at a time dates each failure to within a frame. With about 10.5 s between
    // attempts, the fifth failure comes near 42.5 s, so 90 s leaves room for several more if the
    // retries did not stop.
    for (double t = 0; t < 90.0; t += frame) {
        h.Step(1);
        // The adapter counts its failed loads; a change in the count since the last frame marks
        // the moment one failed.
        if (admob->_CathCountLoadInter != inter) interFailures.push_back(t), inter = admob->_CathCountLoadInter;
        if (admob->_CathCountLoadReward != reward) rewardFailures.push_back(t), reward = admob->_CathCountLoadReward;
    }
    for (const auto* failures : {&interFailures, &rewardFailures}) {
        ASSERT_EQ(failures->size(), 5u) << "the first load and four retries";
        for (size_t i = 1; i < failures->size(); ++i)
            EXPECT_NEAR((*failures)[i] - (*failures)[i - 1], 10.5, 0.1) << "10 s wait plus the load time";
    }
    EXPECT_EQ(Logged("#### Admob RequestInterstitial()"), 5);
    EXPECT_EQ(Logged("#### Admob RequestRewarded()"), 5);
    EXPECT_TRUE(admob->interstitialError);
    EXPECT_TRUE(admob->rewardedAdError);

    // The rewarded not-ready text carries the failure count.
    facade()->_ShowReward();
    h.Step(1);
    EXPECT_EQ(OverlayText(ADSTarnwick::kRewardDontReady), "Reward not ready! (5)");
}

TEST_F(Adapters, AdmobSuccessResetsTheFailureCount) {
    sim().admob.interstitial.fill = false;
    Load();
    ADSadmob* admob = adapter<ADSadmob>();
    h.StepSeconds(1);
    ASSERT_EQ(admob->_CathCountLoadInter, 1);
    // The ad becomes available while the retry is still waiting. The 11 s below cover the 10 s
    // wait and the roughly half second of loading.
    sim().admob.interstitial.fill = true;
    h.StepSeconds(11);
    EXPECT_EQ(admob->_CathCountLoadInter, 0);
    EXPECT_FALSE(admob->interstitialError);
    EXPECT_TRUE(admob->_GetStateInter());
}

TEST_F(Adapters, AdmobInterstitialClosingTwiceReloadsOnceTwoSecondsLater) {
    Load();
    ADSadmob* admob = adapter<ADSadmob>();
    h.StepSeconds(1);
    ASSERT_NE(admob->interstitial, nullptr);
    const int before = Logged("#### Admob RequestInterstitial()");
    // A copy of the handler, so the second call does not depend on the adapter still holding the
    // same ad.
    auto closed = admob->interstitial->onAdFullScreenContentClosed;
    closed();
    h.Step(5);
    closed();
    EXPECT_TRUE(ADSTarnwick::_LoadingDestroy);
    // Five frames are about 0.08 s, so this ends about 1.98 s after the first close, just short of
    // the 2 s delay. The next 0.2 s pass that mark counted from either close.
    h.StepSeconds(1.9);
    EXPECT_EQ(Logged("#### Admob RequestInterstitial()"), before);
    h.StepSeconds(0.2);
    EXPECT_EQ(Logged("#### Admob RequestInterstitial()"), before + 1);
    // Long enough for a second reload to show if the second close had started a timer of its own.
    h.StepSeconds(5);
    EXPECT_EQ(Logged("#### Admob RequestInterstitial()"), before + 1);
    EXPECT_FALSE(admob->interstitialLoadCorutine);
}

TEST_F(Adapters, AdmobInitialisesOncePerProcess) {
    Load();
    h.StepSeconds(1);
    // The flag is static, so it outlives the scene and sends the next adapter straight to loading.
    EXPECT_TRUE(ADSadmob::InitAdmob);
    EXPECT_EQ(Logged("#### Admob Initialize"), 1);

    // The next scene's adapter loads at once, without initialising again.
    Load();
    EXPECT_EQ(Logged("#### Admob 2 Initialize"), 1);
    EXPECT_EQ(Logged("#### Admob Initialize"), 1);
    // The load has been requested but has not finished; it takes about half a second, which the
    // 0.6 s below cover.
    EXPECT_EQ(adapter<ADSadmob>()->interstitial, nullptr);
    h.StepSeconds(0.6);
    EXPECT_NE(adapter<ADSadmob>()->interstitial, nullptr);
}

// The scene can be left before the client finishes initialising: its answer
// must not reach the old scene's adapter (under the sanitizers a use after
// free), and the next scene's adapter loads without initialising again.
TEST_F(Adapters, AdmobSceneLeftBeforeTheClientAnswers) {
    // Thirty frames are half a second, so the scene is replaced while the answer is still on its
    // way.
    sim().admobInitLatencyFrames = 30;
    Load();
    ASSERT_FALSE(ADSadmob::InitAdmob);
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[]})")));
    h.StepSeconds(1);
    // The answer is recorded for the process even though the adapter that asked is gone.
    EXPECT_TRUE(ADSadmob::InitAdmob);
    Load();
    h.StepSeconds(1);
    EXPECT_NE(adapter<ADSadmob>()->interstitial, nullptr);
}

TEST_F(Adapters, AdapterLogLinesOnlyInDebugRuns) {
    // Set before Load, so the lines written at start-up are covered as well as those of the later
    // request.
    VariblesGlobal::_DEBUG = false;
    Load();
    h.StepSeconds(1);
    facade()->_ShowInter();
    h.Step(2);
    EXPECT_EQ(Logged("#### Admob RequestInterstitial()"), 0);
    EXPECT_EQ(Logged("#### ADS ShowInter"), 0);
}

// ---------------------------------------------------------------- Yandex

TEST_F(Adapters, YandexReadinessChecksStartLoadsOnlyThreeTimes) {
    engine::Application::OverrideSystemLanguage("Russian");
    sim().yandex.rewarded.fill = false;
    // 120 frames keep a load from ending during the four checks, so pending() can only grow there.
    // Interstitials are switched off so that they add nothing to it.
    sim().yandex.rewarded.loadLatencyFrames = 120;
    Load(R"("showInterstitial":false)");
    ADSyandex* yandex = adapter<ADSyandex>();
    ASSERT_NE(yandex, nullptr);
    const size_t atStart = pending();
    for (int check = 1; check <= 4; ++check) {
        // Asking is not a plain read: each call raises the counter, and the early ones also start
        // a load. The counter goes on to 4 while the number of loads stops at kReadinessLoads.
        EXPECT_FALSE(yandex->_GetStateReward());
        EXPECT_EQ(yandex->_CathCountLoadReward, check);
        EXPECT_EQ(pending(), atStart + std::min(check, ADSyandex::kReadinessLoads)) << "check " << check;
    }
    // The first load fails: the counter starts again and another load replaces it.
    ASSERT_TRUE(h.StepUntil([&] { return yandex->_CathCountLoadReward == 0; }, 200));
    EXPECT_TRUE(ADSTarnwick::_LoadingDestroy);
    // The total is unchanged: one load ended in failure and a new one took its place.
    EXPECT_EQ(pending(), atStart + ADSyandex::kReadinessLoads);
}

struct ReplaceCase {
    bool moreInterstitials;
    // Counts the whole pass: the request made at start-up, plus the replacement where it is asked
    // for.
    int requestsAfterShow;
};

TEST_F(Adapters, YandexReplacesAShownInterstitialOnlyWhenAskedTo) {
    for (const ReplaceCase c : {ReplaceCase{false, 1}, ReplaceCase{true, 2}}) {
        SCOPED_TRACE(c.moreInterstitials ? "more" : "one");
        Reset();
        // Logged() counts lines in this log, so it is emptied for each pass to keep the first
        // pass's requests out of the second's total.
        log.clear();
        engine::Application::OverrideSystemLanguage("Russian");
        Load(c.moreInterstitials ? R"("moreInterstitials":true)" : R"("moreInterstitials":false)");
        ADSyandex* yandex = adapter<ADSyandex>();
        h.StepSeconds(1);
        ASSERT_TRUE(facade()->_GetStateInter());
        facade()->_ShowInter();
        ASSERT_NE(h.Find(ADSTarnwick::kLoadingAD), nullptr);
        // Being shown is what takes the overlay away (long before its own 5 s).
        ASSERT_TRUE(h.StepUntil([&] { return h.FindAny(ADSTarnwick::kLoadingAD) == nullptr; }, 120)) << "shown";
        h.StepSeconds(1);
        EXPECT_EQ(Logged("#### Yandex RequestInterstitial"), c.requestsAfterShow);
        EXPECT_EQ(yandex->_CathCountLoadInter, 0);
        // The facade is destroyed and a frame run, so the next pass starts without the old
        // adapter.
        h.world().Destroy(h.Find("Ads"));
        h.Step(1);
    }
}

TEST_F(Adapters, YandexRetriesFailedInterstitialLoadsOnlyWhenAskedTo) {
    for (const bool more : {false, true}) {
        SCOPED_TRACE(more ? "more" : "one");
        Reset();
        log.clear();
        engine::Application::OverrideSystemLanguage("Russian");
        sim().yandex.interstitial.fill = false;
        sim().yandex.interstitial.loadLatencyFrames = 10;
        Load(more ? R"("moreInterstitials":true)" : R"("moreInterstitials":false)");
        // Loads fail after 10 frames, so 35 frames hold at least three requests when failures are
        // retried, and just the first one when they are not.
        h.Step(35);
        const int requests = Logged("#### Yandex RequestInterstitial");
        EXPECT_TRUE(more ? requests >= 3 : requests == 1) << requests;
        h.world().Destroy(h.Find("Ads"));
        h.Step(1);
    }
}

}  // namespace
}  // namespace game::testing
