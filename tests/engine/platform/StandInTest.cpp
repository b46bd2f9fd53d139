// The desktop stand-in card: it covers the game, pauses the application (time
// scale, pause state, behaviours told), and ends by its clock or its close
// control, resuming the game and saying whether it was watched to the end.
#include "engine/platform/StandIn.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/platform/PlatformFixture.h"
#include "tests/support/Loaded.h"

using namespace engine;
using namespace engine::platform;
using platformtest::PlatformFixture;

namespace platformtest {

// Writes what the application told it about pausing.
class PauseListener : public Behaviour {
    OLDHOUSE_TYPE(PauseListener)
public:
    // Each call adds one entry in call order, so comparing the whole list also catches a repeated
    // or missing notification.
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};
OLDHOUSE_REGISTER(PauseListener)

}  // namespace platformtest

namespace {

using platformtest::PauseListener;

// Every test starts with one PauseListener already in the world, on top of the reset the base
// fixture does.
class StandInTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // A failed load leaves SetUp here, and GoogleTest then skips the test body, so no test
        // runs with a null listener.
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [ { "name": "Game", "components": [ { "type": "PauseListener" } ] } ] })")));
        h.Step(1);
        listener = h.Find("Game")->GetComponent<PauseListener>();
    }
    PauseListener* listener = nullptr;
};

// The cases run one after another in the same world, so each card has to give back everything it
// took before the next one opens.
TEST_F(StandInTest, TheCardPausesTheGameUntilItEnds) {
    struct Case {
        const char* name;
        std::optional<float> skipAfter;
        bool clickClose;
        bool watched;
        double endsAfter;  // seconds, roughly
    } cases[] = {
        {"runs to the end", std::nullopt, false, true, 3.0},
        {"simulated viewer skips", 1.0f, false, false, 1.0},
        {"closed with the mouse", std::nullopt, true, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->heard.clear();
        AdOutcome outcome;
        outcome.durationSeconds = 3.f;
        outcome.skipAfterSeconds = c.skipAfter;
        // Empty until the card reports its end, which keeps "never reported" apart from "reported
        // as not watched".
        std::optional<bool> watched;
        // Measured in unscaled time because the card sets the time scale to 0, and the scaled
        // clock would stand still while it is open.
        const double start = world().time().unscaledTime;
        double ended = 0.0;
        // Half speed instead of the usual 1, so a card that simply reset the scale to 1 on closing
        // would fail the check below.
        world().time().timeScale = 0.5f;
        // The callback writes to locals by reference; they are declared before the card and
        // therefore outlive it.
        AdCard card(world(), outcome, "Rewarded video", [&](bool w) {
            watched = w;
            ended = world().time().unscaledTime;
        });
        // No frame has run since the constructor, so the pause must already be in force when it
        // returns.
        EXPECT_TRUE(Application::isPaused());
        EXPECT_EQ(world().time().timeScale, 0.f);
        EXPECT_EQ(listener->heard, std::vector<bool>{true});
        EXPECT_TRUE(AdCard::anyOpen());
        h.Step(1);
        auto* title = h.Find("AdStandIn/Cover/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<Text>()->text, "Advertisement");
        // The close comes after the step above and the one inside Click: two frames, about 0.03 s
        // at 60 frames a second, which fits the expected 0.0 within the 0.1 tolerance.
        if (c.clickClose) Click("AdStandIn/Cover/Close");
        // Longer than the 3 second ad, so all three cases are over by now, and a card that ended
        // twice would show up in the heard list.
        h.StepSeconds(4.0);
        ASSERT_TRUE(watched.has_value());
        EXPECT_EQ(*watched, c.watched);
        EXPECT_NEAR(ended - start, c.endsAfter, 0.1);
        EXPECT_FALSE(card.isOpen());
        EXPECT_FALSE(AdCard::anyOpen());
        EXPECT_FALSE(Application::isPaused());
        EXPECT_EQ(world().time().timeScale, 0.5f) << "the game's own time scale comes back";
        EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
        EXPECT_EQ(h.Find("AdStandIn"), nullptr);
        world().time().timeScale = 1.f;
    }
}

// There is no end callback here, so the card's end is read from the pause state and from its
// object disappearing.
TEST_F(StandInTest, TheCardCoversEverythingAndOutlivesASceneChange) {
    AdOutcome outcome;
    AdCard card(world(), outcome, "Interstitial", nullptr);
    h.Step(1);
    auto* ui = world().system<UiSystem>();
    EXPECT_EQ(ui->RaycastTarget({640.f, 360.f}), h.Find("AdStandIn/Cover")) << "presses cannot reach the game";
    // The new scene is empty, so an AdStandIn found afterwards cannot have come from it.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [] })", "other")));
    h.Step(1);
    EXPECT_NE(h.Find("AdStandIn"), nullptr);
    // Cancel must resume the game at once, so the pause is checked before the next frame; the
    // object is only expected gone after it.
    card.Cancel();
    EXPECT_FALSE(Application::isPaused());
    h.Step(1);
    EXPECT_EQ(h.Find("AdStandIn"), nullptr);
}

}  // namespace

namespace {

// The banner says what it is and nothing of the ad unit, and the menu below it
// lays itself out in the screen above its strip: the bottom row stays clickable.
TEST_F(StandInTest, TheBannerReadsAdvertisementAndTheMenuMakesRoomForIt) {
    // Anchors and pivot sit on the bottom edge, so the button's lower side stays 10 units above
    // whatever the canvas takes as its bottom, and moves up with it.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
        { "name": "Menu", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "BottomButton", "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
              "sizeDelta": [200, 40], "anchoredPosition": [0, 10] },
            { "type": "Image" } ] } ] } ] })")));
    h.Step(1);
    auto* button = h.Find("Menu/BottomButton")->GetComponent<RectTransform>();
    // Taken before any banner exists, as the baseline for both the raised and the restored
    // position.
    const float bottomAlone = button->screenRect().min.y;

    BannerStrip banner(h.world(), false);
    banner.SetVisible(true);
    h.Step(1);
    const std::string caption = h.Find("BannerStandIn/Strip/Caption")->GetComponent<Text>()->text;
    EXPECT_EQ(caption, "Advertisement");
    // Screen y grows upwards, so the strip's upper edge is max.y and the button's lower edge is
    // min.y.
    const float stripTop = h.Find("BannerStandIn/Strip")->GetComponent<RectTransform>()->screenRect().max.y;
    EXPECT_GE(button->screenRect().min.y, stripTop - 0.01f) << "the bottom row sits above the strip";
    EXPECT_GT(button->screenRect().min.y, bottomAlone);

    // The banner object stays alive and is only hidden, so the button's return must come from
    // visibility and not from destruction.
    banner.SetVisible(false);
    h.Step(1);
    EXPECT_FLOAT_EQ(button->screenRect().min.y, bottomAlone) << "a hidden banner keeps nothing";
}

}  // namespace
