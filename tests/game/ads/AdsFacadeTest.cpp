// The ad facade: the consent gate and the network choice at start-up, the
// interstitial and rewarded requests with their overlays, and the reward that
// waits for the game to come back to the foreground.
#include "tests/game/ads/AdsStage.h"

#include <ostream>

namespace game::testing {
namespace {

using Facade = AdsStage;

// ---------------------------------------------------------------- start-up

struct StartCase {
    const char* name;
    bool gate;
    bool online;
    const char* language;
    bool testAdmob;
    const char* adapter;  // "none", "admob", "yandex"
};
// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class FacadeStart : public AdsStage, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FacadeStart, ChoosesOneNetworkOnlyWhenConsentIsOpenAndOnline) {
    const StartCase& c = GetParam();
    // Gate, connection and language are all set before Load, because the facade chooses its
    // network as it starts.
    ConsertController::_StateAD = c.gate;
    Online(c.online);
    engine::Application::OverrideSystemLanguage(c.language);
    Load(c.testAdmob ? R"("testAdmob":true)" : "");
    h.Step(2);

    EXPECT_EQ(ADSTarnwick::instance.Get(), facade());
    EXPECT_NE(adapter<ADSRewardGift>(), nullptr) << "the reward giver comes with every facade";
    EXPECT_EQ(ADSRewardGift::instance.Get(), adapter<ADSRewardGift>());
    const std::string want = c.adapter;
    EXPECT_EQ(adapter<ADSadmob>() != nullptr, want == "admob");
    EXPECT_EQ(adapter<ADSyandex>() != nullptr, want == "yandex");
    EXPECT_EQ(facade()->_ADSclass != nullptr, want != "none");

    // A second start-up (the consent flow finishing) never makes a second adapter.
    facade()->_StartAds();
    h.Step(1);
    // The adapters are counted on the object itself, since a duplicate would not show through
    // _ADSclass. Where the gate is closed or the game is offline, the second start finds the same
    // conditions and still adds none.
    EXPECT_EQ(h.Find("Ads")->GetComponents<ADSclass>().size(), want == "none" ? 0u : 1u);
}

// The first two cases each fail one condition and get no adapter. With both met, English gets
// AdMob and Russian gets Yandex, unless testAdmob overrides the language.
INSTANTIATE_TEST_SUITE_P(
    Gate, FacadeStart,
    ::testing::Values(StartCase{"GateClosed", false, true, "English", false, "none"},
                      StartCase{"Offline", true, false, "English", false, "none"},
                      StartCase{"English", true, true, "English", false, "admob"},
                      StartCase{"Russian", true, true, "Russian", false, "yandex"},
                      StartCase{"RussianTestAdmob", true, true, "Russian", true, "admob"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Facade, SceneSettingsReachTheAdapterBeforeItLoads) {
    Load(R"("showBanner":true,"showInterstitial":false,"showReward":true,"moreInterstitials":false)");
    ADSadmob* admob = adapter<ADSadmob>();
    ASSERT_NE(admob, nullptr);
    EXPECT_TRUE(admob->showBanner);
    EXPECT_FALSE(admob->showInterstitial);
    EXPECT_TRUE(admob->showReward);
    EXPECT_FALSE(admob->moreInterstitials);
    // One second is enough for the requested formats to load, so a null interstitial means it was
    // never requested and not that it is late.
    h.StepSeconds(1);
    EXPECT_NE(admob->bannerView, nullptr);
    EXPECT_EQ(admob->interstitial, nullptr) << "not asked for";
    EXPECT_NE(admob->rewardedAd, nullptr);
}

TEST_F(Facade, DestroyingTheFacadeClearsTheInstanceAndReleasesTheAds) {
    Load();
    h.StepSeconds(1);
    ADSadmob* admob = adapter<ADSadmob>();
    ASSERT_NE(admob->interstitial, nullptr);
    // A weak pointer, because a shared one held by the test would itself keep the ad alive and
    // hide a missed release.
    std::weak_ptr<engine::admob::InterstitialAd> ad = admob->interstitial;
    h.world().Destroy(h.Find("Ads"));
    h.Step(1);
    EXPECT_EQ(ADSTarnwick::instance.Get(), nullptr);
    EXPECT_EQ(ADSRewardGift::instance.Get(), nullptr);
    EXPECT_TRUE(ad.expired());
}

// ---------------------------------------------------------------- requests with the gate closed or offline

TEST_F(Facade, ClosedGateRequestsShowNothingOnline) {
    ConsertController::_StateAD = false;
    Load();
    facade()->_ShowInter();
    facade()->_ShowReward();
    h.Step(1);
    EXPECT_EQ(h.Find(ADSTarnwick::kLoadingAD), nullptr);
    EXPECT_EQ(h.Find(ADSTarnwick::kRewardDontReady), nullptr) << "no message while consent is being settled";
    // With the gate closed no adapter was made, so neither request above had a network to go to.
    EXPECT_EQ(facade()->_ADSclass, nullptr);
}

TEST_F(Facade, OfflineRewardRequestSaysSoForThreeSeconds) {
    // The gate is closed here too. What differs from the test above is the connection: offline,
    // the player gets a message; online, the request stays silent.
    ConsertController::_StateAD = false;
    Online(false);
    Load();
    facade()->_ShowReward();
    h.Step(1);
    EXPECT_EQ(OverlayText(ADSTarnwick::kRewardDontReady), "No Internet! Reward not ready!");
    // The message lasts 3 s. It is looked for at about 2.8 s and must be gone at about 3.1 s.
    h.StepSeconds(2.8);
    EXPECT_NE(h.Find(ADSTarnwick::kRewardDontReady), nullptr);
    h.StepSeconds(0.3);
    // FindAny also sees inactive objects, so this shows the overlay was removed and not merely
    // hidden.
    EXPECT_EQ(h.FindAny(ADSTarnwick::kRewardDontReady), nullptr);
}

TEST_F(Facade, OfflineInterstitialRequestLeavesTheBanner) {
    Load(R"("showBanner":true)");
    h.StepSeconds(1);
    ADSadmob* admob = adapter<ADSadmob>();
    ASSERT_TRUE(admob->bannerView && admob->bannerView->isVisible());
    // The connection drops after the banner has loaded. An offline request returns before touching
    // the banner, whereas in the next test an online request with nothing loaded destroys it.
    Online(false);
    facade()->_ShowInter();
    h.Step(1);
    EXPECT_TRUE(admob->bannerView->isVisible());
    EXPECT_EQ(h.Find(ADSTarnwick::kLoadingAD), nullptr);
}

// ---------------------------------------------------------------- interstitials

TEST_F(Facade, InterstitialRequestWithNothingLoadedDropsTheBannerAndShowsNoOverlay) {
    sim().admob.interstitial.fill = false;
    Load(R"("showBanner":true)");
    h.StepSeconds(1);
    ADSadmob* admob = adapter<ADSadmob>();
    ASSERT_TRUE(admob->bannerView->isVisible());
    facade()->_ShowInter();
    h.Step(1);
    EXPECT_TRUE(admob->bannerView->isDestroyed());
    EXPECT_EQ(h.Find(ADSTarnwick::kLoadingAD), nullptr);
    // The 15 s take in an interstitial retry, which comes about 10 s after a failure, so the check
    // shows that a retry does not bring the banner back.
    h.StepSeconds(15);
    EXPECT_TRUE(admob->bannerView->isDestroyed()) << "the banner does not come back in this scene";
}

TEST_F(Facade, ReadyInterstitialOpensAfterATenthUnderOneLoadingOverlay) {
    Load();
    h.StepSeconds(1);
    ADSadmob* admob = adapter<ADSadmob>();
    ASSERT_TRUE(facade()->_GetStateInter());
    facade()->_ShowInter();
    // Two frames and one more make 0.05 s, so the second request arrives, and the checks after it
    // run, while the 0.1 s delay is still going.
    h.Step(2);
    facade()->_ShowInter();  // a second request inside the 0.1 s
    h.Step(1);
    EXPECT_EQ(OverlayText(ADSTarnwick::kLoadingAD), "-= Loading =-");
    // The second request must not stack another overlay on top of the first.
    EXPECT_EQ(h.world().FindObjectsOfType<ADSloadingDestroy>().size(), 1u);
    EXPECT_EQ(admob->interstitial->card(), nullptr) << "not before 0.1 s";
    // Brings the time to about 0.15 s after the first request and 0.12 s after the second, past
    // the delay counted from either.
    h.StepSeconds(0.1);
    ASSERT_NE(admob->interstitial->card(), nullptr);
    // The card ends by itself; the closed event takes the overlay away at once.
    ASSERT_TRUE(h.StepUntil([&] { return !admob->interstitial || !admob->interstitial->card(); }, 600));
    h.Step(2);
    EXPECT_EQ(h.FindAny(ADSTarnwick::kLoadingAD), nullptr);
}

TEST_F(Facade, WaitOverlayStaysAtLeastASecondThenGoesOnceAnInterstitialIsReady) {
    struct Case {
        bool fill;
        double gone;  // seconds after start by which it is gone
        double stays; // and before which it is still there
    } cases[] = {{true, 1.2, 0.9}, {false, 10.1, 9.8}};
    // With an ad available the load is done in about half a second, yet the overlay is still there
    // at 0.9 s and gone by 1.2 s, which shows the one-second minimum. With no ad it waits about 10
    // s and then gives up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill ? "fills" : "no fill");
        Reset();
        sim().admob.interstitial.fill = c.fill;
        Load(R"("waitInterstitial":true)");
        EXPECT_EQ(OverlayText(ADSTarnwick::kWaitLoadingADS), "- Loading -");
        h.StepSeconds(c.stays);
        EXPECT_NE(h.Find(ADSTarnwick::kWaitLoadingADS), nullptr);
        // Steps just the rest of the time, for example 1.2 - 0.9 = 0.3 s, because the clock
        // already stands at c.stays.
        h.StepSeconds(c.gone - c.stays);
        EXPECT_EQ(h.FindAny(ADSTarnwick::kWaitLoadingADS), nullptr);
        h.world().Destroy(h.Find("Ads"));
        h.Step(1);
    }
}

// ---------------------------------------------------------------- rewards

TEST_F(Facade, RewardWaitsForTheForegroundAndComesOnce) {
    Load();
    // The pause comes before the reward, as when a video covers the game, so the grant has to be
    // held back.
    h.world().OnApplicationPause(true);
    facade()->_GetReward();
    h.StepSeconds(1);
    EXPECT_EQ(VariblesGlobal::Money, 0) << "not while the game is in the background";
    h.world().OnApplicationPause(false);
    // A single frame in the foreground is enough for the held reward to be paid out.
    h.Step(1);
    EXPECT_EQ(VariblesGlobal::Ammo, ADSRewardGift::kAmmo);
    EXPECT_EQ(VariblesGlobal::Ammo2, ADSRewardGift::kAmmo2);
    EXPECT_EQ(VariblesGlobal::Money, ADSRewardGift::kMoney);
    // Further frames must not pay it again; the amounts are compared with exact values, so a
    // second grant would show as double.
    h.StepSeconds(2);
    EXPECT_EQ(VariblesGlobal::Money, ADSRewardGift::kMoney);
}

struct WatchCase {
    const char* name;
    const char* language;
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class WatchedVideo : public AdsStage, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchedVideo, GrantsTheRewardOnceInTheFirstForegroundFrame) {
    engine::Application::OverrideSystemLanguage(GetParam().language);
    // Both networks are set to a one-second video, so the same body serves either case; the
    // language decides which one plays.
    sim().admob.rewarded.durationSeconds = sim().yandex.rewarded.durationSeconds = 1.f;
    Load();
    h.StepSeconds(1);
    facade()->_ShowReward();
    EXPECT_NE(h.Find(ADSTarnwick::kLoadingAD), nullptr);
    bool sawPause = false;
    // Runs until the reward arrives or 600 frames (10 s) pass. Money starts at 0, so any other
    // value marks the frame of the grant.
    for (int frame = 0; frame < 600 && VariblesGlobal::Money == 0; ++frame) {
        // Read before the step, so a pause that ends within the step is still noticed.
        const bool paused = facade()->_ApplicationPause;
        sawPause |= paused;
        h.Step(1);
        if (VariblesGlobal::Money != 0) {
            EXPECT_FALSE(facade()->_ApplicationPause);
        }
    }
    // Without this the test could pass on a reward paid with no video shown, and the foreground
    // check in the loop would prove nothing.
    EXPECT_TRUE(sawPause) << "the video covered the game";
    EXPECT_EQ(VariblesGlobal::Money, ADSRewardGift::kMoney);
    EXPECT_EQ(VariblesGlobal::Ammo, ADSRewardGift::kAmmo);
    h.StepSeconds(5);
    EXPECT_EQ(VariblesGlobal::Money, ADSRewardGift::kMoney) << "exactly once";
    EXPECT_EQ(h.FindAny(ADSTarnwick::kLoadingAD), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Networks, WatchedVideo,
                         ::testing::Values(WatchCase{"Admob", "English"}, WatchCase{"Yandex", "Russian"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Facade, SkippedVideoGrantsNothing) {
    // The viewer leaves after half a second, before the video has earned its reward.
    sim().admob.rewarded.skipAfterSeconds = 0.5f;
    Load();
    h.StepSeconds(1);
    facade()->_ShowReward();
    // Long enough for the video to be skipped and closed and for a late reward to arrive.
    h.StepSeconds(8);
    EXPECT_EQ(VariblesGlobal::Money, 0);
}

}  // namespace
}  // namespace game::testing
