// The overlays a death leaves on screen, on a bare stage with a HUD canvas,
// an event registry and a floor for the falling camera to land on.
#include "../../ads/CountingAds.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/death/Blood.h"
#include "game/player/death/CameraDead.h"
#include "game/player/death/Fades.h"
#include "game/player/death/Panels.h"
#include "game/text/VariblesGlobalText.h"

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game {
namespace {

// Creates each overlay on a small stage and steps the clock to just before and just after the
// moments at which it should change. The fixture hooks a counting ad service and the stage's
// canvas into the game's statics, then initializes the event registry, so overlays made later find
// all three. Most checks read what a player would see, such as alpha, position, text and whether
// an object still exists, while the counter tells how many interstitials were asked for. Options
// on a fade or blood component are set right after it is added, before the next frame runs.
constexpr const char* kStage = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ] },
  { "name": "Registry", "components": [ { "type": "EventManager" } ] },
  { "name": "Floor", "position": [0, -0.1, 0], "scale": [20, 0.2, 20], "colliders": [ { "shape": "box" } ] }
] })";

class DeathOverlays : public ::testing::Test {
protected:
    void SetUp() override {
        // The static points at a member of this fixture, so TearDown has to clear it before ads_
        // is destroyed.
        ADSTarnwick::instance = &ads_;
        ASSERT_TRUE(Loaded(h_.LoadSceneJson(kStage)));
        VariblesGlobal::_Canvas = h_.Find("Canvas");
        // Has to follow the load, since the EventManager comes from the stage's Registry object.
        h_.world().FindObjectOfType<EventManager>()->_Initialization();
    }
    void TearDown() override {
        ADSTarnwick::instance = nullptr;
    }
    engine::GameObject* DeathCamera() {
        return h_.world().Instantiate("Objects/CameraDead", {0.f, 1.6f, 0.f}, engine::IdentityQuat());
    }
    static bool Active(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static const std::string& TextOf(engine::GameObject* go) { return go->GetComponent<engine::Text>()->text; }
    // A fade on a plain image of its own.
    template <class Fade>
    Fade* MakeFade(const char* name) {
        // The image goes on before the fade, which works on its color. The fade is returned before
        // any frame has run, so a caller can still set its options.
        engine::GameObject* go = h_.world().CreateObject(name, h_.Find("Canvas"));
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        return go->AddComponent<Fade>();
    }

    gametest::GameHarness h_;
    testing::CountingAds ads_;
};

TEST_F(DeathOverlays, EveryThirdDeathCameraOfARunAsksForAnInterstitial) {
    // Running totals, not requests per camera: camera n expects n / 3 rounded down, so the count
    // rises at the third and the sixth.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2};
    for (int i = 0; i < 7; ++i) {
        engine::GameObject* camera = DeathCamera();
        ASSERT_NE(camera, nullptr);
        // Taken before the first step, as the fall is measured against it.
        const float startY = camera->transform().position().y;
        h_.StepSeconds(1.2);
        EXPECT_NE(h_.FindAny("WhiteBlackWhite"), nullptr) << "no flash on camera " << i + 1;
        EXPECT_LT(camera->transform().position().y, startY) << "camera " << i + 1 << " did not fall";
        // 1.2 s and 0.9 s make 2.1 s, just past the camera's life.
        h_.StepSeconds(0.9);
        EXPECT_EQ(h_.FindAny("CameraDead"), nullptr) << "camera " << i + 1 << " outlived its 2 s";
        EXPECT_EQ(ads_.inters, expected[i]) << "after camera " << i + 1;
        h_.StepSeconds(1.5);  // the flash is over before the next death
    }
}

// The button appears only once the life is gone, and the event comes after both.
TEST_F(DeathOverlays, LifeLostPanelShakesThenTakesALifeThenOffersClose) {
    VariblesGlobalTextConst::_T[18] = "Schliessen";
    // Static because the handler below is a lambda without captures, turned into a plain function
    // pointer, and can reach only statics.
    static struct Heard {
        int times = 0;
        bool buttonShown = false;
        int lives = 0;
        engine::GameObject* button = nullptr;
    } heard;
    // A static outlives one run of the test, so a repeated run in the same process would start
    // with old counts without this.
    heard = {};
    // The handler notes lives and button at the very moment of the event; reading them after the
    // step could not tell which of the three came first.
    EventManager::Subscribe(GameEvents::ChangeLifes, +[] {
        ++heard.times;
        heard.lives = VariblesGlobal::_Lifes;
        heard.buttonShown = heard.button && heard.button->activeSelf();
    });
    engine::GameObject* panel = h_.world().Instantiate("E/UI/CanvasLifeMinus");
    ASSERT_NE(panel, nullptr);
    auto* lifeMinus = panel->GetComponent<CanvasLifeMinus>();
    h_.Step();
    // The handler needs the button too, so it is stored before the clock gets near the event.
    engine::GameObject* button = heard.button = lifeMinus->_Button.Get();
    engine::GameObject* heart = lifeMinus->_imgLifes.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(heart, nullptr);
    const engine::Vec3 rest = lifeMinus->originalPosition;
    EXPECT_TRUE(VariblesGlobal::_GamePause);
    EXPECT_EQ(lifeMinus->_Lifes->text, "99999");
    EXPECT_EQ(lifeMinus->_TextButton->text, "Schliessen");

    // The panel is still in its shaking phase here: the ad has already been asked for, but the
    // life is untouched and no event has been sent.
    h_.StepSeconds(2.5);
    EXPECT_FALSE(button->activeSelf()) << "closable while the heart still shakes";
    EXPECT_EQ(VariblesGlobal::_Lifes, 99999);
    EXPECT_GT(glm::length(heart->transform().localPosition() - rest), 0.f);
    EXPECT_EQ(ads_.inters, 1);
    EXPECT_EQ(heard.times, 0);

    // About 3.1 s in. The heart has to be back at exactly its rest position, not merely near it,
    // so leftover shake would fail the comparison.
    h_.StepSeconds(0.6);
    EXPECT_EQ(heard.times, 1);
    EXPECT_EQ(heard.lives, 99998);
    EXPECT_TRUE(heard.buttonShown);
    EXPECT_EQ(heart->transform().localPosition(), rest);
    EXPECT_EQ(lifeMinus->_Lifes->text, "99998");

    // Closing lifts the pause and swaps the panel for a fade on a separate canvas, which must be
    // gone 3.1 s later.
    button->GetComponent<engine::Button>()->Click();
    h_.Step();
    EXPECT_FALSE(VariblesGlobal::_GamePause);
    EXPECT_EQ(h_.FindAny("CanvasLifeMinus"), nullptr);
    EXPECT_NE(h_.Find("CanvasBlackWhite"), nullptr);
    h_.StepSeconds(3.1);
    EXPECT_EQ(h_.FindAny("CanvasBlackWhite"), nullptr) << "the fade takes its own canvas with it";
}

// Splashes due after the camera has gone never come, and no count means none at all.
TEST_F(DeathOverlays, KillsAddBloodOnlyInTheCamerasLifetime) {
    struct Case {
        int count;
        size_t fadingSplashesBeforeTheEnd;  // due in 0.4 s steps from 0 up to 1.9 s
    };
    // 25 splashes over 10 s are 0.4 s apart: those at 0, 0.4, 0.8, 1.2 and 1.6 come before the
    // check at 1.9 s, and the next is due only at 2.0 s.
    for (const Case c : {Case{0, 0}, Case{25, 5}}) {
        engine::GameObject* camera = DeathCamera();
        auto* blood = camera->AddComponent<KillsAddBlood>();
        blood->_Count = c.count;
        blood->_startTime = 0.f;
        blood->_endTime = 10.f;
        h_.StepSeconds(1.9);
        engine::GameObject* canvas = h_.FindAny("CanvasBlood");
        if (c.count <= 0) {
            EXPECT_EQ(canvas, nullptr);
        } else {
            ASSERT_NE(canvas, nullptr);
            auto* splashes = canvas->GetComponent<CanvasBlood>()->_Canvas.Get();
            // Splashes that fade carry BloodBlackWhite and the canvas's first six do not, so 25
            // gives 6 + 5 = 11 children. The splash from 0 s must still be there at 1.9 s for this
            // to hold.
            size_t fading = 0;
            for (engine::Transform* t : splashes->transform().children())
                fading += t->gameObject().GetComponent<BloodBlackWhite>() != nullptr;
            EXPECT_EQ(splashes->transform().childCount(), 6 + c.fadingSplashesBeforeTheEnd);
            EXPECT_EQ(fading, c.fadingSplashesBeforeTheEnd);
        }
        // Now about 2.2 s, past the camera's 2 s life, and the canvas must have gone with it.
        h_.StepSeconds(0.3);
        EXPECT_EQ(h_.FindAny("CanvasBlood"), nullptr) << "count " << c.count;
        // Runs past _endTime, so every splash of the original schedule would have come due by now.
        h_.StepSeconds(9.0);
        EXPECT_EQ(h_.FindAny("CanvasBlood"), nullptr) << "count " << c.count << ": a late splash came back";
    }
}

TEST_F(DeathOverlays, BloodCanvasScattersSixSplashesAlongTheEdges) {
    engine::GameObject* canvas = h_.world().Instantiate("E/UI/CanvasBlood");
    ASSERT_NE(canvas, nullptr);
    h_.Step();
    engine::RectTransform* area = canvas->GetComponent<CanvasBlood>()->_Canvas.Get();
    ASSERT_NE(area, nullptr);
    // Dividing by 1.8 instead of 2 puts the line a little outside the area: 1280 by 720 gives
    // about 711 by 400, where half the size is 640 by 360.
    const engine::Vec2 edge = area->rectSize() / 1.8f;
    // With an area of zero size, splashes all lying at the origin would pass the edge checks
    // below.
    ASSERT_GT(edge.x, 0.f);
    ASSERT_EQ(area->transform().childCount(), 6u);
    for (engine::Transform* t : area->transform().children()) {
        const engine::Vec3 p = t->localPosition();
        // One coordinate must lie on the edge line, on either side, and the other within its
        // range; 1e-3 absorbs float rounding.
        const bool onSide = std::fabs(std::fabs(p.x) - edge.x) < 1e-3f && std::fabs(p.y) <= edge.y + 1e-3f;
        const bool onTopOrBottom = std::fabs(std::fabs(p.y) - edge.y) < 1e-3f && std::fabs(p.x) <= edge.x + 1e-3f;
        EXPECT_TRUE(onSide || onTopOrBottom) << p.x << ", " << p.y;
        EXPECT_GE(t->localScale().x, 0.8f);
        EXPECT_LE(t->localScale().x, 1.2f);
        EXPECT_EQ(t->gameObject().GetComponent<BloodBlackWhite>(), nullptr) << "the first six stay";
    }
}

TEST_F(DeathOverlays, DarkeningPanelGoesAfterItsHoldUnlessToldToStay) {
    for (const bool stay : {false, true}) {
        auto* fade = MakeFade<PanelWhiteBlack>("WhiteBlack");
        fade->_DontDestroy = stay;
        engine::Image* image = fade->gameObject().GetComponent<engine::Image>();
        h_.StepSeconds(3.1);
        EXPECT_FLOAT_EQ(image->color.a, 1.f);
        // About 4.1 s in: fully dark since 3.1 s at the latest, and by now removed unless
        // _DontDestroy is set.
        h_.StepSeconds(1.0);
        EXPECT_EQ(h_.FindAny("WhiteBlack") != nullptr, stay) << "stay " << stay;
        // Without _DontDestroy the image went with its object, so the pointer may be read again
        // only in the staying case.
        if (!stay) continue;
        h_.StepSeconds(20.0);
        ASSERT_NE(h_.FindAny("WhiteBlack"), nullptr);
        EXPECT_FLOAT_EQ(image->color.a, 1.f);
    }
}

// The chapter's opening fade, as its bootstrap creates it.
TEST_F(DeathOverlays, ClearingPanelWithoutParentLingersOneSecondAfterItIsClear) {
    engine::GameObject* panel = h_.world().Instantiate("UI/PanelBlackWhite", h_.Find("Canvas"));
    ASSERT_NE(panel, nullptr);
    panel->SetName("BlackWhite");
    engine::Image* image = panel->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    h_.Step();
    EXPECT_NEAR(image->color.a, 1.f, 0.01f);
    // Half clear after 1.5 s fits an even fade over 3 s. One frame of 1/60 s changes alpha by
    // about 0.006, so 0.02 leaves room for a few frames.
    h_.StepSeconds(1.5);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    h_.StepSeconds(1.55);
    // FindAny also returns inactive objects, which is what tells a hidden panel from a destroyed
    // one here.
    engine::GameObject* left = h_.FindAny("BlackWhite");
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->activeSelf());
    // The clock goes to about 3.95 s and then 4.15 s, either side of 3 s of fading plus 1 s of
    // lingering. The removal comes although the object is inactive.
    h_.StepSeconds(0.9);
    EXPECT_NE(h_.FindAny("BlackWhite"), nullptr);
    h_.StepSeconds(0.2);
    EXPECT_EQ(h_.FindAny("BlackWhite"), nullptr);
}

TEST_F(DeathOverlays, GameOverPanelOffersTheMenuAfterFiveSecondsAndLoadsIt) {
    // The panel copies these texts to its labels when it starts, so they are set before it is
    // created; being static, they are emptied again at the end.
    VariblesGlobalText::Text117 = "Spiel vorbei";
    VariblesGlobalText::Text31 = "HAUPTMENU";
    engine::GameObject* panel = h_.world().Instantiate("UI/PanelDeath", h_.Find("Canvas"));
    ASSERT_NE(panel, nullptr);
    h_.Step();
    engine::GameObject* button = h_.FindAny("MainMenu");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextOf(h_.FindAny("TextGameOver")), "Spiel vorbei");
    EXPECT_EQ(TextOf(h_.FindAny("TextMainMenu")), "HAUPTMENU");
    EXPECT_FALSE(button->activeSelf());
    // 4.85 s and then 5.05 s, either side of the five-second mark.
    h_.StepSeconds(4.85);
    EXPECT_FALSE(button->activeSelf());
    h_.StepSeconds(0.2);
    EXPECT_TRUE(button->activeSelf());

    button->GetComponent<engine::Button>()->Click();
    h_.Step();
    EXPECT_EQ(h_.world().activeSceneName(), "main");
    VariblesGlobalText::Text117.clear();
    VariblesGlobalText::Text31.clear();
}

TEST_F(DeathOverlays, LetterboxBarsComeToRestAndPutTheTitleUpOnce) {
    engine::GameObject* letterbox = h_.world().Instantiate("UI/CanvasBlack", h_.Find("Canvas"));
    ASSERT_NE(letterbox, nullptr);
    letterbox->SetName("CanvasBlack");
    h_.Step();
    EXPECT_EQ(letterbox->transform().Find("Chapter1"), nullptr) << "title before the bars arrived";
    h_.StepSeconds(8.0);
    ASSERT_NE(letterbox->transform().Find("Chapter1"), nullptr);
    // Counted rather than just found: a title added again on later frames would leave several
    // children of the same name.
    size_t titles = 0;
    for (engine::Transform* t : letterbox->transform().children()) {
        titles += t->gameObject().name() == "Chapter1";
        // Children with an Image are taken as bars; each must have settled within 4 of y 0.
        if (t->gameObject().GetComponent<engine::Image>()) {
            EXPECT_LE(std::fabs(t->position().y), 4.f);
        }
    }
    EXPECT_EQ(titles, 1u);
}

}  // namespace
}  // namespace game
