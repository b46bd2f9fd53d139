// What outlives the process (the consent answer) and the "continue" button.
#include "tests/support/TempDir.h"
#include "tests/support/Loaded.h"

#include "engine/app/Preferences.h"
#include "engine/testing/Harness.h"
#include "game/core/ConsentPreference.h"
#include "game/core/ContinueWebGL.h"
#include "game/core/GamePreferences.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Points the game's preferences at a file in a temporary directory for each test, so no answer
// carries over from one test to the next.
class ConsentPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override { SetGamePreferencesFile(file); }
    // TearDown runs before the members are destroyed, so the store lets go of the test's file
    // while dir still exists.
    void TearDown() override { SetGamePreferencesFile({}); }

    testsupport::TempDir dir;
    // Must stay declared below dir: members are initialised in order of declaration, and this one
    // reads dir.path().
    std::filesystem::path file = dir.path() / "preferences.txt";
};

TEST_F(ConsentPreferenceTest, NeverAskedReadsAsMinusOne) {
    EXPECT_EQ(ConsentPreference::Read(), ConsentPreference::NotAsked);
    // A store that holds some other key but no answer. The check after it uses the literal -1,
    // which pins the number behind NotAsked.
    engine::Preferences other(dir.path() / "other.txt");
    other.SetInt("SomethingElse", 3);
    EXPECT_EQ(ConsentPreference::Read(other), -1);
}

class ConsentRoundTrip : public ConsentPreferenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConsentRoundTrip, AnswerIsOnDiskAsSoonAsItIsWritten) {
    ASSERT_TRUE(ConsentPreference::Write(GetParam()));
    EXPECT_EQ(ConsentPreference::Read(), GetParam());
    // What the next run of the program sees.
    engine::Preferences nextRun(file);
    // The fallback of 99 is no valid answer, so a key that was never written shows up. With -1 as
    // the fallback the NotAsked case would pass even if nothing had reached the disk.
    EXPECT_EQ(nextRun.GetInt("AdmobNPA", 99), GetParam());
    EXPECT_EQ(ConsentPreference::Read(nextRun), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentRoundTrip,
                         ::testing::Values(ConsentPreference::Accepted, ConsentPreference::Declined,
                                           ConsentPreference::NotAsked));

TEST_F(ConsentPreferenceTest, RedirectingReopensTheStore) {
    ASSERT_TRUE(ConsentPreference::Write(ConsentPreference::Declined));
    SetGamePreferencesFile(dir.path() / "elsewhere.txt");
    // The new file holds no answer, so a value remembered from the first file would show here.
    // Going back must then find Declined again.
    EXPECT_EQ(ConsentPreference::Read(), ConsentPreference::NotAsked);
    SetGamePreferencesFile(file);
    EXPECT_EQ(ConsentPreference::Read(), ConsentPreference::Declined);
}

// ---------------------------------------------------------------- ContinueWebGL

class ContinueTest : public ::testing::TestWithParam<bool> {
protected:
    gametest::GameHarness h;
};

TEST_P(ContinueTest, SetsTheFlagShowsTheOverlayAndLoadsGameAfterTwoSeconds) {
    const bool withCanvas = GetParam();
    // The scene is loaded under the name "Main", so the later change to "Game" can be told apart
    // from staying put.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects":[)") + (withCanvas ? R"({"name":"Canvas"},)" : "") +
                                       R"({"name":"Continue","components":[{"type":"ContinueWebGL"}]}]})", "Main")));
    h.Step(1);
    h.Find("Continue")->GetComponent<ContinueWebGL>()->ClickContinue();

    EXPECT_TRUE(VariblesGlobal::GameContinue);
    ASSERT_EQ(h.CreatedCount("E/UI/CanvasLoading"), 1u);
    // The overlay is taken as the last object created. It is checked for null because its name and
    // parent are read next.
    engine::GameObject* overlay = h.created().back().object.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->name(), "CanvasLoading");
    // Without a Canvas to hang under, the overlay must still be made, as a root object.
    EXPECT_EQ(overlay->transform().parent(), withCanvas ? &h.Find("Canvas")->transform() : nullptr);

    // The two steps bracket the two-second wait: still in "Main" after 1.9 s, in "Game" after 2.1
    // s.
    h.StepSeconds(1.9);
    EXPECT_EQ(h.world().activeSceneName(), "Main");
    h.StepSeconds(0.2);
    EXPECT_EQ(h.world().activeSceneName(), "Game");
    // Checked again after the switch, because loading the new scene must not clear the flag.
    EXPECT_TRUE(VariblesGlobal::GameContinue);
}

INSTANTIATE_TEST_SUITE_P(Canvas, ContinueTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "UnderCanvas" : "AtRoot"; });

}  // namespace
}  // namespace game
