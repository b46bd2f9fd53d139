// The simulated ad both clients are built on: a full-screen ad is used up by
// its first show, whether the card opened or the show failed, and every later
// show answers failed with the reason, never a second card.
#include "engine/platform/SimulatedAds.h"

#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::platform;
using platformtest::PlatformFixture;

namespace {

using SimulatedAdsTest = PlatformFixture;

TEST_F(SimulatedAdsTest, AFullScreenAdShowsOnceWhateverTheFirstShowDid) {
    struct Case {
        const char* name;
        bool showFails;
        std::vector<std::string> expected;
    } cases[] = {
        {"opened", false, {"opened", "failed: The ad has already been shown."}},
        {"failed", true, {"failed: The ad could not be presented.", "failed: The ad has already been shown."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        AdOutcome outcome;
        outcome.showFails = c.showFails;
        SimulatedFullScreenAd ad(world(), "unit", outcome, false);
        SimulatedFullScreenAd::Script script;
        script.opened = Note("opened");
        script.failed = [this](const std::string& reason) { Record("failed: " + reason); };
        ASSERT_TRUE(ad.canShow());
        ad.Show(script);
        EXPECT_FALSE(ad.canShow());
        h.Step(1);
        ad.Show(script);
        h.Step(1);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(ad.card() != nullptr, !c.showFails) << "the first card, if any, stays up";
    }
}

}  // namespace
