// Chapter 1's opening walk: the grandfather carries the player to the
// children's room under letterbox and blood, the grandparents speak at 1 s and
// 6 s, and arriving or skipping ends it all and leaves the player free.
#include "engine/core/World.h"
#include "game/ads/RewardPanels.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class ChapterOneIntro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadScene("game")));
        h.Step();
    }
    bool Gone(const char* name) const { return h.FindAny(name) == nullptr; }
    void ExpectOver() const {
        EXPECT_TRUE(Gone("PromoStart"));
        EXPECT_TRUE(Gone("CanvasBlack"));
        EXPECT_TRUE(Gone("CanvasPromoSkip"));
        EXPECT_EQ(VariblesGlobal::_SkipPromo, 1);
        EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
    }
    gametest::GameHarness h;
};

TEST_F(ChapterOneIntro, CarriesThePlayerInWhileTheGrandparentsSpeakThenEnds) {
    EXPECT_FALSE(Gone("PromoStart"));
    EXPECT_FALSE(Gone("CanvasBlack"));
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 1);
    ASSERT_FALSE(VariblesGlobalText::Text84.empty());  // the registries filled the tables
    h.StepSeconds(1.1);
    EXPECT_EQ(VariblesGlobal::infoboxText, VariblesGlobalText::Text84);
    h.StepSeconds(5.0);
    EXPECT_EQ(VariblesGlobal::infoboxText, VariblesGlobalText::Text85);
    EXPECT_FALSE(Gone("PromoStart"));
    ASSERT_TRUE(h.StepUntil([&] { return Gone("PromoStart"); }, 5 * 60));
    h.Step(2);
    ExpectOver();
}

TEST_F(ChapterOneIntro, SkipEndsItAtOnceAndNothingMoreIsSaid) {
    h.StepSeconds(0.5);
    engine::GameObject* skip = h.Find("PromoSkip");
    ASSERT_NE(skip, nullptr);
    skip->GetComponent<PanelPromoSkip>()->_ClickSkip();
    h.Step(2);
    ExpectOver();
    h.StepSeconds(7.0);
    EXPECT_NE(VariblesGlobal::infoboxText, VariblesGlobalText::Text84);
    EXPECT_NE(VariblesGlobal::infoboxText, VariblesGlobalText::Text85);
}

}  // namespace
}  // namespace game
