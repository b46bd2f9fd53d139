// The character gallery: one figure on show, switched by the buttons; each
// walks with footsteps while it turns on the spot; the back button leaves for
// the main menu.
#include "tests/game/frontend/MenuRoot.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/ChInfo.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace game {
namespace {

// Shown() walks the names in this order and joins the active ones with commas. With one figure up
// it returns a bare name such as "GrandMA"; a second one left on would give "GrandMA,GrandPA" and
// fail the comparison.
constexpr std::array<const char*, 4> kModels{"GrandMA", "GrandPA", "DogGrandPa", "GrandPaSon"};

class Gallery : public ::testing::Test {
protected:
    // The step after loading lets the scene's start code run, so the tests below begin from a
    // figure already picked and walking.
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadScene("infocharacter")));
        h.Step(1);
    }

    // Clicks through the Button component of an object under Canvas. A failed assert here ends
    // this helper but not the calling test, which then goes on with the old figure still on show.
    void Press(const std::string& button) {
        engine::GameObject* object = h.Find("Canvas/" + button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::Button>()->Click();
    }
    // FindAny also returns inactive objects, so a figure can be inspected while another one is on
    // show. The result is null when either the object or its ChInfoModel is missing.
    ChInfoModel* Model(const char* name) {
        engine::GameObject* object = h.FindAny(name);
        return object ? object->GetComponent<ChInfoModel>() : nullptr;
    }
    std::string Shown() {
        std::string shown;
        for (const char* name : kModels)
            if (h.FindAny(name)->activeSelf()) shown += shown.empty() ? name : std::string(",") + name;
        return shown;
    }

    // Built anew for every test along with the fixture, so a turn angle or a picked figure does
    // not carry over into the next test.
    gametest::GameHarness h;
};

TEST_F(Gallery, StartsOnTheGrandmotherWalkingWithTheGalleryCameraInCharge) {
    EXPECT_EQ(Shown(), "GrandMA");
    ChInfoModel* ma = Model("GrandMA");
    ASSERT_NE(ma, nullptr);
    // The same string names the model's current animation and the animator's boolean, so both are
    // checked: the field alone would not show that the animator was switched too.
    EXPECT_EQ(ma->AnimT2, "walk");
    EXPECT_TRUE(ma->gameObject().GetComponent<engine::Animator>()->GetBool("walk"));
    EXPECT_EQ(ma->StepSound.Get()->volume, 1.f);
    EXPECT_FALSE(h.FindAny("CameraGrandMA")->activeSelf());
    ASSERT_NE(engine::Camera::Current(h.world()), nullptr);
    EXPECT_EQ(engine::Camera::Current(h.world())->gameObject().name(), "Main Camera");
}

struct PickCase {
    const char* button;
    const char* shown;
    // Differs by figure: the human ones walk on "walk", the dog on "isWalking2".
    const char* walkBool;
    const char* deathCamera;  // switched off once the figure has been up; empty: none
};

class GalleryPick : public Gallery, public ::testing::WithParamInterface<PickCase> {};

// Runs the same checks as the opening state, but after a press. Because Shown() lists every active
// figure, comparing it with one name proves both that the new figure came up and that the previous
// one went away.
TEST_P(GalleryPick, TheButtonShowsOnlyItsFigureWalkingAndItsDeathCameraStaysOff) {
    const PickCase& c = GetParam();
    Press(c.button);
    h.Step(2);
    EXPECT_EQ(Shown(), c.shown);
    ChInfoModel* model = Model(c.shown);
    EXPECT_EQ(model->AnimT2, c.walkBool);
    EXPECT_TRUE(model->gameObject().GetComponent<engine::Animator>()->GetBool(c.walkBool));
    EXPECT_EQ(model->StepSound.Get()->volume, 1.f);
    if (*c.deathCamera) {
        EXPECT_FALSE(h.FindAny(c.deathCamera)->activeSelf());
    }
    EXPECT_EQ(engine::Camera::Current(h.world())->gameObject().name(), "Main Camera");
}

// The ButtonMa row picks the figure that is already up at the start, while the other three switch
// away from it. The last argument names each case after its button, so those names must stay
// unique.
INSTANTIATE_TEST_SUITE_P(Buttons, GalleryPick,
                         ::testing::Values(PickCase{"ButtonPa", "GrandPA", "walk", "CameraGrandPA"},
                                           PickCase{"ButtonDog", "DogGrandPa", "isWalking2", "CameraDogPA"},
                                           PickCase{"ButtonSon", "GrandPaSon", "walk", ""},
                                           PickCase{"ButtonMa", "GrandMA", "walk", "CameraGrandMA"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Gallery, TurnsFortyDegreesASecondAboutTheVerticalOnly) {
    ChInfoModel* ma = Model("GrandMA");
    const float before = ma->Yrot;
    h.StepSeconds(1.0);
    // Adding 360 before the remainder keeps the difference positive across a wrap. From 350 to 30
    // it is 30 - 350 + 360 = 40; from 10 to 50 it is 400, which fmod brings back to 40.
    EXPECT_NEAR(std::fmod(ma->Yrot - before + 360.f, 360.f), 40.f, 1.f);
    const engine::Vec3 angles = ma->transform().localEulerAngles();
    // Each angle is made absolute before adding, otherwise a tilt of 5 about x and -5 about z
    // would cancel out and pass.
    EXPECT_NEAR(std::abs(angles.x) + std::abs(angles.z), 0.f, 1e-3f);
}

TEST_F(Gallery, PickingTheShownFigureAgainKeepsItsTurnAndStartsTheWalkAfresh) {
    ChInfoModel* ma = Model("GrandMA");
    h.StepSeconds(0.5);
    // Idle mutes the footsteps first, so the volume of 1 and the "walk" seen after the press can
    // come from nothing but the press itself.
    ma->SetAnimate("idle");
    ASSERT_EQ(ma->StepSound.Get()->volume, 0.f);
    const float turned = ma->Yrot;

    Press("ButtonMa");
    EXPECT_EQ(Shown(), "GrandMA");
    EXPECT_EQ(ma->AnimT2, "walk");
    EXPECT_EQ(ma->StepSound.Get()->volume, 1.f);
    // Exact equality works because no frame runs between reading the angle and this check: the
    // press alone must leave the turn untouched. The step that follows shows that the turning goes
    // on from there.
    EXPECT_EQ(ma->Yrot, turned);
    h.Step(1);
    EXPECT_GT(ma->Yrot, turned);
}

struct AnimateCase {
    const char* model;
    const char* animation;
    float volume;
};

class GalleryAnimate : public Gallery, public ::testing::WithParamInterface<AnimateCase> {};

// Works on hidden figures as well, since GrandMA alone is up after the start. The loop expects a
// boolean to be on exactly when its name is the chosen one, so a previous animation left switched
// on fails the case.
TEST_P(GalleryAnimate, OnlyTheWalkHasFootstepsAndOneBooleanIsOn) {
    const AnimateCase& c = GetParam();
    ChInfoModel* model = Model(c.model);
    model->SetAnimate(c.animation);
    EXPECT_EQ(model->AnimT2, c.animation);
    EXPECT_EQ(model->StepSound.Get()->volume, c.volume);
    auto* animator = model->gameObject().GetComponent<engine::Animator>();
    const bool human = std::string(c.model) != "DogGrandPa";
    const auto names = human ? std::vector<std::string>{"die", "search", "idle", "attack", "walk"}
                             : std::vector<std::string>{"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"};
    for (const std::string& name : names) EXPECT_EQ(animator->GetBool(name), name == c.animation) << name;
}

// The dog has two walking booleans and they differ in sound: "isWalking" is silent, "isWalking2"
// plays at volume 1.
INSTANTIATE_TEST_SUITE_P(Animations, GalleryAnimate,
                         ::testing::Values(AnimateCase{"GrandMA", "idle", 0.f}, AnimateCase{"GrandMA", "attack", 0.f},
                                           AnimateCase{"GrandPA", "search", 0.f},
                                           AnimateCase{"DogGrandPa", "isWalking", 0.f},
                                           AnimateCase{"DogGrandPa", "isEat", 0.f},
                                           AnimateCase{"DogGrandPa", "isWalking2", 1.f},
                                           AnimateCase{"GrandPaSon", "die", 0.f}));

TEST(GalleryBack, LeavesForTheMainMenuAtTheEndOfTheFrame) {
    // Declared before the harness so that it is destroyed after it; the harness uses this folder
    // as its content root.
    testsupport::MenuRoot root;
    gametest::GameHarness h(root.options());
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"GrandMA"},{"name":"ChInfoMain","components":[{"type":"ChInfoMain"}]}]})",
                                       "infocharacter")));
    h.Step(1);
    h.Find("ChInfoMain")->GetComponent<ChInfoMain>()->BackMenu();
    h.Step(1);
    EXPECT_EQ(h.world().activeSceneName(), "main");
}

// GrandMA and GrandPaSon are left out of the scene. The start must still hide GrandPA, and
// SelectSon, with no figure of its own to show, must still hide the dog.
TEST(GalleryMissing, AFigureMissingFromTheSceneLeavesTheOthersWorking) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"GrandPA"},{"name":"DogGrandPa"},
        {"name":"ChInfoMain","components":[{"type":"ChInfoMain"}]}]})")));
    h.Step(1);
    auto* main = h.Find("ChInfoMain")->GetComponent<ChInfoMain>();
    EXPECT_FALSE(h.FindAny("GrandPA")->activeSelf());
    main->SelectDog();
    EXPECT_TRUE(h.FindAny("DogGrandPa")->activeSelf());
    main->SelectSon();
    EXPECT_FALSE(h.FindAny("DogGrandPa")->activeSelf());
}

}  // namespace
}  // namespace game
