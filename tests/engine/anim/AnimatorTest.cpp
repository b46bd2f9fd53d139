// Animators: booleans switch the model's pose and fade it in and out, triggers
// play once and reset, unknown names are ignored with one warning, and a bad
// controller file says which file and what it expected.
#include "tests/support/LogCapture.h"
#include "tests/support/Loaded.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// The grandmother's controller from the game's content, on a capsule model.
constexpr const char* kScene = R"({ "objects": [
  { "name": "GrandMA", "position": [3, 0, 2], "rotation": [0, 40, 0],
    "components": [ { "type": "Animator", "controller": "Grandma" } ],
    "children": [ { "name": "Body", "position": [0, 1, 0], "mesh": { "shape": "capsule" } },
                  { "name": "Hat", "position": [0, 2.1, 0] } ] }
] })";

// Loads the scene above before each test and keeps the animator and the posed child at hand. A
// failed ASSERT in SetUp makes gtest skip the test body, so the tests use both pointers unchecked.
// Tests that load a scene of their own look their objects up through h again and leave these two
// pointers alone.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(kScene)));
        animator = h.Find("GrandMA")->GetComponent<Animator>();
        body = &h.Find("GrandMA/Body")->transform();
        ASSERT_NE(animator, nullptr);
    }
    // The comparison is exact, against Body's position in kScene, so a pose that keeps even a
    // sliver of weight does not count as rest. Moving Body in the scene means changing the numbers
    // here and in Moved.
    bool AtRest() const { return body->localPosition() == Vec3(0, 1, 0) && body->localRotation() == IdentityQuat(); }
    // Adds the distance from rest to 1 - |w| of the rotation. For a unit quaternion w is the
    // cosine of half the angle, so a 60 degree turn adds 1 - cos 30 = 0.134. The inner fabs is
    // needed because q and -q are the same rotation. The sum mixes units, so it is good only for
    // comparing poses or for a small threshold.
    float Moved() const {
        return glm::length(body->localPosition() - Vec3(0, 1, 0)) + std::fabs(1.f - std::fabs(body->localRotation().w));
    }
    Harness h;
    Animator* animator = nullptr;
    Transform* body = nullptr;
};

// Only the parameter interface is added, because gtest's Test base already comes in through
// AnimatorTest and TestWithParam would bring a second one. The parameter is the name of a bool in
// the controller.
class AnimatorPoseTest : public AnimatorTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(AnimatorPoseTest, EachStatePosesTheModelAndIdleBringsItBackToRest) {
    // Nothing has been set yet, so idle must be on by default and must hold the model exactly at
    // rest.
    h.Step(10);
    EXPECT_TRUE(animator->GetBool("idle"));
    EXPECT_TRUE(AtRest());

    animator->SetOnlyBool(GetParam());
    EXPECT_TRUE(animator->GetBool(GetParam()));
    EXPECT_FALSE(animator->GetBool("idle"));
    h.StepSeconds(0.5);
    EXPECT_GT(Moved(), 0.01f) << GetParam() << " left the model at rest";
    // Only the model moves: the object keeps the place its behaviour gave it.
    EXPECT_EQ(h.Find("GrandMA")->transform().position(), Vec3(3, 0, 2));

    // Two samples bracket the fade out: 0.1 s after the switch some of the old pose must remain,
    // and 0.3 s after it none may.
    animator->SetOnlyBool("idle");
    h.StepSeconds(0.1);
    EXPECT_FALSE(AtRest()) << "the pose should fade out, not snap";
    h.StepSeconds(0.2);
    EXPECT_TRUE(AtRest());
}
INSTANTIATE_TEST_SUITE_P(Grandma, AnimatorPoseTest, ::testing::Values("walk", "search", "attack", "die"));

TEST_F(AnimatorTest, APoseFadesInOverTheBlendTime) {
    animator->SetOnlyBool("die");  // a fall only ever grows, so the fade shows plainly
    float previous = 0.f;
    std::vector<float> tilt;
    // Twelve steps of a sixtieth of a second cover the 0.2 s of the fade.
    for (int i = 0; i < 12; ++i) {
        h.Step();
        tilt.push_back(Moved());
    }
    // previous starts at 0, so the first step must already have moved the model. The test is
    // strict: a fade that stalls for a single frame fails.
    for (float t : tilt) {
        EXPECT_GT(t, previous);
        previous = t;
    }
    // The first frame carries only a twelfth of the weight it has at 0.2 s.
    EXPECT_LT(tilt[0] * 8.f, tilt[11]);
}

TEST_F(AnimatorTest, TheModelFieldNamesWhichChildIsPosed) {
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
      { "name": "Dog", "components": [ { "type": "Animator", "controller": "Grandma", "model": "Rig/Body" } ],
        "children": [ { "name": "Collar" },
                      { "name": "Rig", "children": [ { "name": "Body", "position": [0, 0.5, 0] } ] } ] }
    ] })")));
    // The model path is resolved below Dog, through Rig, so the posed child need not be a direct
    // one.
    h.Find("Dog")->GetComponent<Animator>()->SetOnlyBool("walk");
    h.StepSeconds(0.5);
    EXPECT_NE(h.Find("Dog/Rig/Body")->transform().localPosition(), Vec3(0, 0.5, 0));
    // Collar is Dog's first child, so an animator that posed the first child and not the named one
    // would show up here.
    EXPECT_EQ(h.Find("Dog/Collar")->transform().localPosition(), Vec3(0.f));
}

TEST_F(AnimatorTest, AnObjectWithoutAModelChildWarnsOnceAndKeepsStill) {
    // Created after SetUp has loaded the fixture's scene, so the count below covers this test's
    // scene only.
    testsupport::LogCapture log;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
      { "name": "Bare", "position": [1, 0, 0], "components": [ { "type": "Animator", "controller": "Grandma" } ] }
    ] })")));
    h.Find("Bare")->GetComponent<Animator>()->SetOnlyBool("walk");
    // About 30 updates run in this time, all without a model, yet the log may hold just one
    // warning.
    h.StepSeconds(0.5);
    // With no child to pose, the animator must not move the object itself instead.
    EXPECT_EQ(h.Find("Bare")->transform().localPosition(), Vec3(1, 0, 0));
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"Bare\""), std::string::npos) << log.warnings[0];
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredAndLoggedOncePerName) {
    testsupport::LogCapture log;
    animator->SetOnlyBool("walk");
    // Three rounds of three calls make nine uses of the same name, through both setters and the
    // getter, for one warning in all.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("flyAnimatorTest", true);
        animator->SetTrigger("flyAnimatorTest");
        EXPECT_FALSE(animator->GetBool("flyAnimatorTest"));
    }
    animator->SetBool("swimAnimatorTest", true);
    h.Step();
    EXPECT_TRUE(animator->GetBool("walk"));  // the known state is untouched
    ASSERT_EQ(log.warnings.size(), 2u);       // once per name, however often and however it is asked for
    for (const std::string& w : log.warnings) EXPECT_NE(w.find("Grandma"), std::string::npos) << w;
    // The warnings come in the order in which the names were first used.
    EXPECT_NE(log.warnings[0].find("flyAnimatorTest"), std::string::npos);
    EXPECT_NE(log.warnings[1].find("swimAnimatorTest"), std::string::npos);
}

TEST_F(AnimatorTest, ATriggerPlaysOnceAndResetsItself) {
    h.Step(5);
    animator->SetTrigger("hit");
    // The trigger reads as set until a step picks it up.
    EXPECT_TRUE(animator->GetTrigger("hit"));
    // Five steps are about 0.083 s, well inside the hit's 0.35 s. The flag is clear while the pose
    // still shows, so it tells of a waiting request, not of a playing one.
    h.Step(5);
    EXPECT_FALSE(animator->GetTrigger("hit"));
    EXPECT_FALSE(AtRest());
    h.StepSeconds(0.4);  // past its 0.35 s
    EXPECT_TRUE(AtRest());
    h.StepSeconds(0.5);
    EXPECT_TRUE(AtRest()) << "a trigger must not play again by itself";
}

TEST_F(AnimatorTest, AResetTriggerDoesNotPlay) {
    animator->SetTrigger("hit");
    // No step runs between the two calls, so the trigger is withdrawn before it can start.
    animator->ResetTrigger("hit");
    EXPECT_FALSE(animator->GetTrigger("hit"));
    // Rest is checked after each step, because a hit that did play could be over by the time of a
    // single check at the end.
    for (int i = 0; i < 20; ++i) {
        h.Step();
        EXPECT_TRUE(AtRest());
    }
}

TEST_F(AnimatorTest, AMissingControllerIsReportedAndTheAnimatorStaysHarmless) {
    testsupport::LogCapture log;
    // The scene still loads: a controller that cannot be found is logged as an error and does not
    // stop the load.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
      { "name": "Ghost", "components": [ { "type": "Animator", "controller": "NoSuchAnimatorFile" } ],
        "children": [ { "name": "Body" } ] }
    ] })")));
    auto* ghost = h.Find("Ghost")->GetComponent<Animator>();
    ghost->SetBool("walk", true);
    ghost->SetTrigger("hit");
    h.Step(3);
    // Without a controller there is no bool called walk, so the value set above is not kept. The
    // setters must not add errors to the one from loading either.
    EXPECT_FALSE(ghost->GetBool("walk"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("animators/NoSuchAnimatorFile.json"), std::string::npos) << log.errors[0];
}

namespace {
struct BadController {
    const char* label;
    const char* json;
    std::vector<const char*> mentions;  // what the one error line must say
};
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadController. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadController& c, std::ostream* os) { *os << c.label; }
class BadControllerTest : public ::testing::TestWithParam<BadController> {};
}  // namespace

TEST_P(BadControllerTest, NamesTheFileAndWhatWasExpected) {
    auto result = AnimatorController::Parse(GetParam().json, "animators/Bad.json", "Bad");
    ASSERT_FALSE(result);
    const std::string& error = result.error();
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // rfind with start 0 can match only at the very beginning, so this is a starts-with test.
    EXPECT_EQ(error.rfind("animators/Bad.json: ", 0), 0u) << error;
    for (const char* m : GetParam().mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
}

// The lambda at the end turns each label into part of the test's name, so labels must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadControllerTest,
    ::testing::Values(
        BadController{"syntax", R"({ "bools": { "walk": } })", {"line 1", "syntax error"}},
        BadController{"top_level_list", R"([1, 2])", {"expected an object"}},
        BadController{"unknown_top_key", R"({ "bool": {} })", {"unknown key \"bool\"", "bools, triggers"}},
        BadController{"bools_not_object", R"({ "bools": ["walk"] })", {"\"bools\"", "expected an object"}},
        BadController{"unknown_pose", R"({ "bools": { "walk": { "pose": "jog" } } })",
                      {"bool \"walk\"", "\"jog\"", "still, walk, search, lunge, fall"}},
        BadController{"misspelt_key", R"({ "bools": { "walk": { "pose": "walk", "amout": 1 } } })",
                      {"unknown key \"amout\"", "amount"}},
        BadController{"wrong_type", R"({ "bools": { "walk": { "default": "yes" } } })",
                      {"\"default\"", "expected true or false", "a string"}},
        BadController{"zero_rate", R"({ "bools": { "walk": { "pose": "walk", "rate": 0 } } })", {"\"rate\"", "more than 0"}},
        BadController{"zero_duration", R"({ "triggers": { "hit": { "duration": 0 } } })",
                      {"trigger \"hit\"", "\"duration\""}},
        BadController{"both_kinds", R"({ "bools": { "hit": {} }, "triggers": { "hit": {} } })",
                      {"\"hit\"", "both a bool and a trigger"}},
        BadController{"empty", R"({ "blend": 0.1 })", {"at least one parameter"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AnimatorControllerTest, LoadsTheGameControllerWithItsStatesInOrder) {
    auto result = AnimatorController::Load(WorldOptions::DefaultContentRoot(), "Grandma");
    ASSERT_TRUE(result) << result.error();
    std::vector<std::string> names;
    for (const auto& b : (*result)->bools) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "walk", "search", "attack", "die"}));
    // FindTrigger answers with an index, so 0 means the first trigger and not a failure.
    EXPECT_EQ((*result)->FindTrigger("hit"), 0);

    // A name that climbs out of the animators folder is refused, and the error still says where
    // controllers belong.
    auto missing = AnimatorController::Load(WorldOptions::DefaultContentRoot(), "../scenes/Game");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("content/animators/"), std::string::npos) << missing.error();
}

// A swing turns a part to and fro about its side axis only, as legs and jaws
// move; a negative amount starts the other way, so two legs can trot.
TEST(PoseTest, ASwingTurnsAboutTheSideAxisAndANegativeOneTheOtherWay) {
    auto parsed = AnimatorController::Parse(R"({ "bools": { "walk": { "pose": "swing", "amount": 30, "rate": 1 } } })",
                                            "legs.json", "legs");
    ASSERT_TRUE(parsed) << parsed.error();
    const PoseSpec forward = (*parsed)->bools[0].pose;
    PoseSpec back = forward;
    back.amount = -forward.amount;
    // At rate 1 a cycle lasts one second, so the samples fall in both halves of it: 0.125 and 0.25
    // in the first, 0.6 and 0.9 in the second. Position, y and z must be exactly 0, while x gets a
    // small tolerance for float rounding.
    for (float t : {0.125f, 0.25f, 0.6f, 0.9f}) {
        const PoseOffset a = EvaluatePose(forward, t), b = EvaluatePose(back, t);
        EXPECT_EQ(a.position, Vec3(0.f)) << t;
        EXPECT_EQ(a.euler.y, 0.f) << t;
        EXPECT_EQ(a.euler.z, 0.f) << t;
        EXPECT_NEAR(a.euler.x, -b.euler.x, 1e-5f) << t;
        EXPECT_LE(std::fabs(a.euler.x), 30.f + 1e-4f) << t;
    }
    EXPECT_NEAR(EvaluatePose(forward, 0.25f).euler.x, 30.f, 1e-4f) << "a quarter cycle in, the full swing";
}
