// The kit of small scene behaviours: timed removal and (de)activation, spinning,
// sliding and following.
#include "engine/testing/Harness.h"
#include "game/core/MovementBehaviours.h"
#include "game/core/TimedBehaviours.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace game {
namespace {

using engine::Vec3;

class SmallBehavioursTest : public ::testing::Test {
protected:
};

// ---------------------------------------------------------------- Destroy, DestroyObjectM

struct TimerCase {
    const char* name;
    const char* component;  // the JSON of the component
    double lifetime;        // seconds until the object goes
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class RemovalTimer : public ::testing::TestWithParam<TimerCase> {};

// Samples the object 0.1 s either side of its lifetime. For 1.5 s it must still be there at 1.4 s
// and be gone at 1.6 s, which pins the timer without depending on the exact frame.
TEST_P(RemovalTimer, ObjectGoesWhenTheTimerRunsOut) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects":[{"name":"Smoke","components":[)") +
                                       GetParam().component + "]}]}")));
    h.StepSeconds(GetParam().lifetime - 0.1);
    EXPECT_NE(h.Find("Smoke"), nullptr);
    h.StepSeconds(0.2);
    // FindAny also returns inactive objects, so a null here means the object was removed and not
    // merely switched off.
    EXPECT_EQ(h.FindAny("Smoke"), nullptr);
}

// The DestroyObjectMDefault case leaves Time out of the JSON, so it pins the component's own
// default of 5 s.
INSTANTIATE_TEST_SUITE_P(Timers, RemovalTimer,
                         ::testing::Values(TimerCase{"Destroy", R"({"type":"Destroy","DestroyTimer":1.5})", 1.5},
                                           TimerCase{"DestroyObjectMDefault", R"({"type":"DestroyObjectM"})", 5.0},
                                           TimerCase{"DestroyObjectM", R"({"type":"DestroyObjectM","Time":0.5})",
                                                     0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- ActivateObject, DeactivateObject

struct SwitchCase {
    const char* name;
    const char* type;
    bool targetStartsActive;
    float delay;
    float timeScale;
    bool switches;  // whether the target has changed state after the delay
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class DelayedSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Steps to 90 % of the delay, where nothing may have changed, then to 0.1 s past it. With a 2 s
// delay the checks fall at 1.8 s and 2.1 s. With a delay of 0 the first call asks for 0 s, so the
// target must still be in its starting state.
TEST_P(DelayedSwitch, TargetChangesOnlyOnceTheDelayHasPassedInGameTime) {
    const SwitchCase& c = GetParam();
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects":[{"name":"Target","active":)") +
                                       (c.targetStartsActive ? "true" : "false") +
                                       R"(},{"name":"Switch","components":[{"type":")" + c.type +
                                       R"(","Obj":"Target","time_":)" + std::to_string(c.delay) + "}]}]}")));
    // Set after loading but before the first step, so the whole delay runs at this scale.
    // StepSeconds keeps counting unscaled time: in the slow-motion case 1.1 s stepped is only 0.55
    // s of game time, short of the 1 s delay.
    h.world().time().timeScale = c.timeScale;
    // The Activate cases start with an inactive target, so the lookup has to include inactive
    // objects.
    engine::GameObject* target = h.FindAny("Target");

    h.StepSeconds(c.delay * 0.9);
    EXPECT_EQ(target->activeSelf(), c.targetStartsActive);
    h.StepSeconds(c.delay * 0.1 + 0.1);
    EXPECT_EQ(target->activeSelf(), c.switches ? !c.targetStartsActive : c.targetStartsActive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayedSwitch,
    ::testing::Values(SwitchCase{"Activate", "ActivateObject", false, 2.f, 1.f, true},
                      SwitchCase{"Deactivate", "DeactivateObject", true, 2.f, 1.f, true},
                      SwitchCase{"ActivateAtOnce", "ActivateObject", false, 0.f, 1.f, true},
                      SwitchCase{"ActivateSlowMotion", "ActivateObject", false, 1.f, 0.5f, false},
                      SwitchCase{"ActivatePaused", "ActivateObject", false, 1.f, 0.f, false},
                      SwitchCase{"DeactivatePaused", "DeactivateObject", true, 1.f, 0.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The 0.5 s delay runs out within the second stepped here, so the behaviour does reach its
// switching moment with Obj unset. It must neither crash nor switch off its own object instead.
TEST_F(SmallBehavioursTest, SwitchWithoutATargetDoesNothing) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(
        R"({"objects":[{"name":"Switch","components":[{"type":"DeactivateObject","time_":0.5}]}]})")));
    h.StepSeconds(1);
    EXPECT_NE(h.Find("Switch"), nullptr);
}

// ---------------------------------------------------------------- Rotator, MoveObj

struct MotionCase {
    const char* name;
    const char* component;
    float frameTime;
    int frames;
    Vec3 position;  // expected world position, starting from (1, 2, 3)
    // Expected world rotation; the object starts unrotated, because the JSON gives it no rotation.
    engine::Quat rotation;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class Motion : public ::testing::TestWithParam<MotionCase> {};

// Runs a fixed number of frames of a fixed length, so the expected pose follows from speed times
// time. ReverseZ, for example, takes 120 frames of 1/60 s, which is 2 s at 45 degrees per second,
// or -90 degrees about Z.
TEST_P(Motion, MovesAsFlagged) {
    const MotionCase& c = GetParam();
    gametest::GameHarness h(engine::HarnessOptions{.frameTime = c.frameTime});
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects":[{"name":"a","position":[1,2,3],"components":[)") +
                                       c.component + "]}]}")));
    h.Step(c.frames);
    const engine::Transform& t = h.Find("a")->transform();
    // The tolerance absorbs the rounding that builds up over as many as 120 small moves.
    EXPECT_NEAR(glm::length(t.position() - c.position), 0.f, 1e-4f);
    // Compared through the axes they produce, which does not care about the sign of the quaternion.
    for (const Vec3& axis : {engine::axis::Right, engine::axis::Up, engine::axis::Forward})
        EXPECT_NEAR(glm::length(t.rotation() * axis - c.rotation * axis), 0.f, 1e-3f);
}

const engine::Quat kNoTurn = engine::IdentityQuat();
engine::Quat Turn(float degrees, const Vec3& axis) { return engine::AngleAxisDegrees(degrees, axis); }

// MoveOnlyFlaggedAxes runs for 2 s: Y goes from 2 to 0 at -1 per second and Z from 3 to 4 at 0.5,
// while X stays at 1 although SpeedX is 5, because its flag is missing. In XThenYAboutOwnAxes a
// single frame of 0.25 s at 360 degrees per second gives the 90-degree steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, Motion,
    ::testing::Values(
        MotionCase{"ForwardY", R"({"type":"Rotator","speed":90,"ForwardY":true})", 1.f / 60, 60, {1, 2, 3},
                   Turn(90, engine::axis::Up)},
        MotionCase{"ReverseZ", R"({"type":"Rotator","speed":45,"ReverseZ":true})", 1.f / 60, 120, {1, 2, 3},
                   Turn(-90, engine::axis::Forward)},
        MotionCase{"ForwardAndReverseCancel", R"({"type":"Rotator","speed":90,"ForwardX":true,"ReverseX":true})",
                   1.f / 60, 60, {1, 2, 3}, kNoTurn},
        // One 90-degree step per flag shows the order: X first, then Y about the turned object's own Y.
        MotionCase{"XThenYAboutOwnAxes", R"({"type":"Rotator","speed":360,"ForwardX":true,"ForwardY":true})",
                   0.25f, 1, {1, 2, 3}, Turn(90, engine::axis::Right) * Turn(90, engine::axis::Up)},
        MotionCase{"NoFlagsStayStill", R"({"type":"Rotator","speed":90})", 1.f / 60, 60, {1, 2, 3}, kNoTurn},
        MotionCase{"MoveX", R"({"type":"MoveObj","X":true,"SpeedX":2})", 1.f / 60, 60, {3, 2, 3}, kNoTurn},
        MotionCase{"MoveOnlyFlaggedAxes", R"({"type":"MoveObj","Y":true,"Z":true,"SpeedX":5,"SpeedY":-1,"SpeedZ":0.5})",
                   1.f / 60, 120, {1, 0, 4}, kNoTurn}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- ObjectMovement

struct FollowCase {
    const char* name;
    float distance;  // from the start to the target, along X
    float frameTime;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class Follow : public ::testing::TestWithParam<FollowCase> {};

// Follows the remaining distance frame by frame. It must shrink on each frame and never turn
// negative, and the follower must end exactly on the target.
TEST_P(Follow, ClosesInWithoutEverOvershooting) {
    const FollowCase& c = GetParam();
    gametest::GameHarness h(engine::HarnessOptions{.frameTime = c.frameTime});
    // std::to_string writes six decimals, which is enough for the distances used here to read back
    // as the same float; the exact comparison at the end depends on that.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Target","position":[)" + std::to_string(c.distance) +
                                       R"(,0,0]},{"name":"Ghost","components":[{"type":"ObjectMovement","target":"Target"}]}]})")));
    const engine::Transform& ghost = h.Find("Ghost")->transform();
    float before = c.distance;
    // Stops as soon as the distance reaches 0, since the strict decrease below could not hold once
    // the follower has arrived. The 600 frames only bound a follower that never gets there; at
    // 1/60 s they amount to 10 s.
    for (int frame = 0; frame < 600 && before > 0.f; ++frame) {
        h.Step(1);
        const float left = c.distance - ghost.position().x;
        ASSERT_GE(left, 0.f) << "frame " << frame;
        ASSERT_LT(left, before) << "frame " << frame;
        before = left;
    }
    EXPECT_EQ(ghost.position(), Vec3(c.distance, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, Follow,
                         ::testing::Values(FollowCase{"Far", 10.f, 1.f / 60}, FollowCase{"BigStepsFar", 1.1f, 0.3f},
                                           FollowCase{"BigStepsNear", 0.5f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts the target 100 units away so that the follower stays far from it during the growth checks,
// then brings it close and expects the growth to stop.
TEST_F(SmallBehavioursTest, TopSpeedGrowsOnlyWhileFar) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[{"name":"Target","position":[0,0,100]},
        {"name":"Ghost","components":[{"type":"ObjectMovement","target":"Target","speedIncreaseRate":0.5}]}]})")));
    auto* ghost = h.Find("Ghost")->GetComponent<ObjectMovement>();

    h.StepSeconds(2);
    // Two seconds at a rate of 0.5 raise the top speed from 4 to 5.
    EXPECT_NEAR(ghost->maxSpeed, 4.f + 0.5f * 2, 1e-3f);
    // Each second covers more ground than the one before.
    const float z0 = ghost->transform().position().z;
    h.StepSeconds(1);
    const float z1 = ghost->transform().position().z;
    h.StepSeconds(1);
    const float z2 = ghost->transform().position().z;
    // Three readings one second apart give two distances, and the later one must be longer.
    EXPECT_GT(z2 - z1, z1 - z0);

    // Near the target the top speed stays where it got to.
    h.Find("Target")->transform().SetPosition(ghost->transform().position() + Vec3(0, 0, 0.5f));
    // Read after the target has moved but before another frame runs, so it is the value that the
    // next five frames must leave alone.
    const float top = ghost->maxSpeed;
    h.Step(5);
    EXPECT_FLOAT_EQ(ghost->maxSpeed, top);
}

}  // namespace
}  // namespace game
