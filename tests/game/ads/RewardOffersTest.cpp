// The ad offers inside a chapter: the gift icon that only stays while a
// network answers, the reward offer it opens, the ghost-mode countdown to an
// interstitial, the self-closing loading panel and the promo skip.
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiActions.h"
#include "game/ads/ADSTarnwick.h"
#include "game/ads/IcoPresent.h"
#include "game/ads/RewardPanels.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace game {
namespace {

// Counts the ads asked for through the facade's virtual calls. The fixture holds one as a plain
// member, outside any scene.
class OfferCountingAds : public ADSTarnwick {
    OLDHOUSE_TYPE(OfferCountingAds)
public:
    int inters = 0, rewards = 0;
    void _ShowInter() override { ++inters; }
    void _ShowReward() override { ++rewards; }
};
OLDHOUSE_REGISTER(OfferCountingAds)

class Offers : public ::testing::Test {
protected:
    void SetUp() override {
        // Offers reach the facade through this static, so it is set before any scene object can
        // run.
        ADSTarnwick::instance = &ads_;
        ASSERT_TRUE(Loaded(h_.LoadSceneJson(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]}]})",
                                            "game")));
        // Panels are parented to this canvas, both by Place and by the gift icon.
        VariblesGlobal::_Canvas = h_.FindAny("Canvas");
        h_.Step();
    }
    void TearDown() override {
        // Both are statics. Left alone, the probe would carry over into the next test and instance
        // would point at a destroyed ads_.
        IcoPresent::probe = nullptr;
        ADSTarnwick::instance = nullptr;
    }
    engine::GameObject* Place(const char* templatePath) {
        engine::GameObject* go = h_.world().Instantiate(templatePath, VariblesGlobal::_Canvas.Get());
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(go, nullptr) << templatePath;
        return go;
    }
    std::string TextOf(const char* name) { return engine::TextOf(h_.world(), name); }

    gametest::GameHarness h_;
    OfferCountingAds ads_;
};

// ---------------------------------------------------------------- gift icon

class GiftIcon : public Offers, public ::testing::WithParamInterface<bool> {};

TEST_P(GiftIcon, StaysOnlineGoesOfflineWithItsHint) {
    const bool online = GetParam();
    // Holds the probe back until the test lets it go. It is atomic because the test thread writes
    // it while the worker reads it.
    std::atomic<bool> release{false};
    IcoPresent::probe = [&](const std::string& url) {
        EXPECT_FALSE(url.empty());
        while (!release.load()) std::this_thread::yield();
        return online;
    };
    // A bare object is enough: the icon's hint is told apart by name alone.
    h_.world().CreateObject("HelpSafeZona2");
    engine::GameObject* icon = h_.world().CreateObject("IcoPresent");
    auto* ico = icon->AddComponent<IcoPresent>();
    // The check hangs, as a slow network would: frames go on, the icon waits.
    h_.Step(30);
    // After 30 frames the blocked probe must have neither produced an answer nor stalled the frame
    // loop.
    ASSERT_FALSE(ico->probeAnswered());
    ASSERT_NE(h_.FindAny("IcoPresent"), nullptr);
    release = true;
    // The worker answers in its own time; frames go on until it has.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The icon is looked up first because an offline answer destroys it, and ico must not be
    // touched after that. The deadline uses the real clock, so a worker that never answers cannot
    // hang the test.
    while (h_.FindAny("IcoPresent") && !ico->probeAnswered() && std::chrono::steady_clock::now() < deadline) {
        h_.Step();
        // Stepping advances game time only; the sleep gives the worker real time to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop can end as soon as the answer is in, so one more frame lets the icon act on it.
    h_.Step();
    EXPECT_EQ(h_.FindAny("IcoPresent") != nullptr, online);
    EXPECT_EQ(h_.FindAny("HelpSafeZona2") != nullptr, online);
}

// Bool() runs the test with false and true: offline removes the icon and its hint, online keeps
// both.
INSTANTIATE_TEST_SUITE_P(Network, GiftIcon, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

// ---------------------------------------------------------------- reward offer

TEST_F(Offers, GiftIconOpensTheOfferWithItsTexts) {
    VariblesGlobalText::Text103 = "Gift";
    VariblesGlobalText::Text104 = "View this AD to receive game bullets for all guns.";
    VariblesGlobalText::Text32 = "Close";
    VariblesGlobalText::Text105 = "Watch AD";
    // An immediate yes keeps the test off the real network and the icon in place.
    IcoPresent::probe = [](const std::string&) { return true; };
    engine::GameObject* icon = h_.world().CreateObject("IcoPresent");
    icon->AddComponent<IcoPresent>()->ShowRewad();
    h_.Step();
    engine::GameObject* panel = h_.FindAny("PanelRewad");
    ASSERT_NE(panel, nullptr);
    // The offer must hang under the shared canvas, not under the icon that opened it.
    EXPECT_EQ(panel->transform().parent(), &VariblesGlobal::_Canvas.Get()->transform());
    EXPECT_EQ(TextOf("TextTitle"), VariblesGlobalText::Text103);
    EXPECT_EQ(TextOf("Text"), VariblesGlobalText::Text104);
    EXPECT_EQ(TextOf("TextClose"), VariblesGlobalText::Text32);
    EXPECT_EQ(TextOf("TextWatch"), VariblesGlobalText::Text105);
}

struct OfferCase {
    // Both the button to press and the test's name suffix.
    const char* button;
    int rewards;
};

class OfferButtons : public Offers, public ::testing::WithParamInterface<OfferCase> {};

// The panel must be gone one frame after the press, so a second press cannot ask for another
// reward. ButtonWatch expects one reward, ButtonClose none, and neither may ask for an
// interstitial.
TEST_P(OfferButtons, EitherButtonRemovesThePanelAtOnce) {
    const OfferCase& c = GetParam();
    Place("UI/PanelRewad");
    h_.Step();
    ASSERT_TRUE(engine::ClickButton(h_.world(), c.button));
    h_.Step();
    EXPECT_EQ(h_.FindAny("PanelRewad"), nullptr);
    EXPECT_FALSE(engine::ClickButton(h_.world(), c.button)) << "a second press finds nothing";
    EXPECT_EQ(ads_.rewards, c.rewards);
    EXPECT_EQ(ads_.inters, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OfferButtons,
                         ::testing::Values(OfferCase{"ButtonWatch", 1}, OfferCase{"ButtonClose", 0}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Offers, WatchWithoutAFacadeStillClosesThePanel) {
    // Overrides SetUp: the watch handler has to cope with a null facade and still remove its
    // panel.
    ADSTarnwick::instance = nullptr;
    Place("UI/PanelRewad");
    h_.Step();
    ASSERT_TRUE(engine::ClickButton(h_.world(), "ButtonWatch"));
    h_.Step();
    EXPECT_EQ(h_.FindAny("PanelRewad"), nullptr);
}

// ---------------------------------------------------------------- ghost-mode countdown

TEST(GhostCountdownCaption, RoundsToTheNearestHalvesToEven) {
    // Exact halves go to the even neighbour: 4.5 and 3.5 both give 4, and 2.5 gives 2, where
    // rounding half up would give 5, 4 and 3. The slightly negative time must read "AD 0", without
    // a minus sign.
    const struct {
        float seconds;
        const char* caption;
    } cases[] = {{5.f, "AD 5"}, {4.51f, "AD 5"}, {4.5f, "AD 4"}, {3.5f, "AD 4"}, {2.5f, "AD 2"},
                 {1.49f, "AD 1"}, {0.5f, "AD 0"}, {0.01f, "AD 0"}, {-0.02f, "AD 0"}};
    for (const auto& c : cases) EXPECT_EQ(PanelADghost::Caption(c.seconds), c.caption) << c.seconds;
}

TEST_F(Offers, GhostCountdownShowsFiveToZeroThenOneInterstitial) {
    Place("UI/PanelADghost");
    h_.Step();
    EXPECT_EQ(TextOf("TextT"), "AD 5");
    // About 4.6 s remain, which rounds to 5. After the next step about 0.4 s remain, which rounds
    // to 0 while the ad is still to come.
    h_.StepSeconds(0.4);
    EXPECT_EQ(TextOf("TextT"), "AD 5") << "the first half second shows 5";
    h_.StepSeconds(4.2);  // 4.6 s in
    EXPECT_EQ(TextOf("TextT"), "AD 0") << "the last half second shows 0";
    EXPECT_EQ(ads_.inters, 0);
    // Now about 5.1 s in, just past the end of the countdown. The further second below shows that
    // the ad is not asked for twice.
    h_.StepSeconds(0.5);
    EXPECT_EQ(ads_.inters, 1);
    EXPECT_EQ(h_.FindAny("PanelADghost"), nullptr);
    h_.StepSeconds(1);
    EXPECT_EQ(ads_.inters, 1);
}

// ---------------------------------------------------------------- loading panel, promo skip

TEST_F(Offers, LoadingPanelClosesItselfAfterTenSeconds) {
    engine::GameObject* panel = h_.world().CreateObject("UI_Admob_loading");
    panel->AddComponent<UI_Admob_loading>();
    // 9.8 s and then 10.2 s in total bracket the ten-second limit.
    h_.StepSeconds(9.8);
    EXPECT_NE(h_.FindAny("UI_Admob_loading"), nullptr);
    h_.StepSeconds(0.4);
    EXPECT_EQ(h_.FindAny("UI_Admob_loading"), nullptr);
}

TEST_F(Offers, PromoSkipRemovesTheCutSceneNowAndWhatAnotherSkipListsLater) {
    // Starts at 1 so that the 0 checked later must come from the skip.
    VariblesGlobal::tCanvasBlood = 1;
    ASSERT_TRUE(Loaded(h_.LoadSceneJson(R"({"objects": [
        {"name": "PromoActor"}, {"name": "PromoCamera", "active": false}, {"name": "LaterActor", "active": false},
        {"name": "Skip", "components": [{"type": "PanelPromoSkip", "_DestroyObjects": ["PromoActor", "PromoCamera"]}]},
        {"name": "LaterSkip", "active": false,
         "components": [{"type": "PanelPromoSkip", "_DestroyObjects": ["LaterActor"]}]}]})",
                                        "promo")));
    h_.Step();
    // Called directly, as no button exists in this scene. PromoCamera is inactive, so the skip
    // must also remove listed objects that are switched off.
    h_.FindAny("Skip")->GetComponent<PanelPromoSkip>()->_ClickSkip();
    h_.Step();
    EXPECT_EQ(VariblesGlobal::_SkipPromo, 1);
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
    EXPECT_EQ(h_.FindAny("PromoActor"), nullptr);
    EXPECT_EQ(h_.FindAny("PromoCamera"), nullptr);
    // A later part of the cut-scene switches on with its own skip list.
    h_.FindAny("LaterActor")->SetActive(true);
    // Nobody clicks this one: it clears its own list on starting, because _SkipPromo is already 1
    // from the first skip.
    h_.FindAny("LaterSkip")->SetActive(true);
    h_.Step(2);
    EXPECT_EQ(h_.FindAny("LaterActor"), nullptr);
}

}  // namespace
}  // namespace game
