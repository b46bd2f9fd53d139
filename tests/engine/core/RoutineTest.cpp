// Timed routines: game-time waits under time scales, next-frame waits, and
// stopping with their object.
#include "TestBehaviours.h"

#include "engine/core/TypeRegistration.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts the frame on which each step of a routine ran.
struct Waiter : Behaviour {
    OLDHOUSE_TYPE(Waiter)
public:
    // Holds frame numbers, except in DeactivateSelfThenMark, where 1 and 2 merely tell the steps
    // apart.
    std::vector<uint64_t> marks;
    // The first mark is made inside StartCoroutine, which runs the routine up to its first wait;
    // the second is made on the frame where the wait ends.
    Routine WaitThenMark(double seconds) {
        marks.push_back(time().frameCount);
        co_await WaitForSeconds(seconds);
        marks.push_back(time().frameCount);
    }
    Routine RealtimeThenMark(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        marks.push_back(time().frameCount);
    }
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            marks.push_back(time().frameCount);
        }
    }
    // Expected to leave only the 1: the wait after it is never resumed, since the routine was
    // stopped by its own SetActive call.
    Routine DeactivateSelfThenMark() {
        co_await NextFrame();
        gameObject().SetActive(false);
        marks.push_back(1);  // a stopped routine still finishes the step it is in
        co_await NextFrame();
        marks.push_back(2);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Harness h;
    // Initialised from h, so it must stay below it. The object lives in the harness's world, and
    // the fixture does not delete it.
    Waiter* waiter = h.world().CreateObject("w")->AddComponent<Waiter>();
};

OLDHOUSE_REGISTER(Waiter)

}  // namespace

struct TimeScaleCase {
    float scale;
    uint64_t expectedResumeFrame;  // 0: never within the run
};

class RoutineTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

// A step adds 1/60 s times the scale to game time. Two seconds therefore take 120 frames at scale
// 1 and 240 at 0.5, where each frame adds 1/120 s; at 0 the clock stands still and the wait never
// ends. The 600 steps leave ample room for the slowest case that does resume.
TEST_P(RoutineTimeScale, TwoSecondWaitStretchesWithTheScale) {
    Harness h;
    auto* w = h.world().CreateObject("w")->AddComponent<Waiter>();
    h.world().time().timeScale = GetParam().scale;
    w->StartCoroutine(w->WaitThenMark(2.0));
    ASSERT_EQ(w->marks.size(), 1u);  // ran at once up to the wait
    h.Step(600);
    if (GetParam().expectedResumeFrame == 0) {
        EXPECT_EQ(w->marks.size(), 1u);
    } else {
        ASSERT_EQ(w->marks.size(), 2u);
        EXPECT_EQ(w->marks[1], GetParam().expectedResumeFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(TimeScaleCase{1.f, 120}, TimeScaleCase{0.5f, 240},
                                           TimeScaleCase{0.f, 0}));

// With game time stopped, only real time can end the wait: 60 steps of 1/60 s are the one second
// asked for, and the mark falls on exactly frame 60.
TEST_F(RoutineTest, RealtimeWaitIgnoresThePause) {
    h.world().time().timeScale = 0.f;
    waiter->StartCoroutine(waiter->RealtimeThenMark(1.0));
    h.Step(60);
    EXPECT_EQ(waiter->marks, std::vector<uint64_t>{60});
}

// Two steps more than the routine needs show that it adds no mark after its loop ends and that a
// finished routine leaves the world's count.
TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    waiter->StartCoroutine(waiter->EveryFrame(3));
    h.Step(5);
    EXPECT_EQ(waiter->marks, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(h.world().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
    // Puts the start on frame 1, so that the resume on frame 2 is clearly a later frame and not
    // the same one.
    h.Step();
    waiter->StartCoroutine(waiter->WaitThenMark(0.0));
    EXPECT_EQ(waiter->marks.size(), 1u);
    h.Step();
    EXPECT_EQ(waiter->marks, (std::vector<uint64_t>{1, 2}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    waiter->StartCoroutine(waiter->WaitThenMark(1.0));
    h.Step(10);
    waiter->gameObject().SetActive(false);
    // The count drops within SetActive itself, before another step runs.
    EXPECT_EQ(h.world().runningRoutineCount(), 0u);
    waiter->gameObject().SetActive(true);
    // 10 + 120 steps go well past the 60 the wait needed, so a routine that was merely paused
    // would have made its second mark by now.
    h.Step(120);
    EXPECT_EQ(waiter->marks.size(), 1u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    waiter->StartCoroutine(waiter->DeactivateSelfThenMark());
    h.Step(5);
    EXPECT_EQ(waiter->marks, std::vector<uint64_t>{1});
    EXPECT_EQ(h.world().runningRoutineCount(), 0u);
}

// The waiter is destroyed by the time the steps are over, so the check asks the world and leaves
// marks alone.
TEST_F(RoutineTest, DestructionStopsRoutines) {
    waiter->StartCoroutine(waiter->WaitThenMark(1.0));
    h.world().Destroy(&waiter->gameObject());
    h.Step(120);
    EXPECT_EQ(h.world().runningRoutineCount(), 0u);
}

// Unlike an inactive object, a disabled component keeps its routines: the wait of 60 frames ends
// on time and makes the second mark.
TEST_F(RoutineTest, DisabledBehaviourKeepsItsRoutines) {
    waiter->StartCoroutine(waiter->WaitThenMark(1.0));
    waiter->SetEnabled(false);
    h.Step(60);
    EXPECT_EQ(waiter->marks.size(), 2u);
}

// Both routines run the same function on the same object, so only the id from StartCoroutine tells
// them apart.
TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
    const RoutineId first = waiter->StartCoroutine(waiter->WaitThenMark(1.0));
    waiter->StartCoroutine(waiter->WaitThenMark(1.0));
    waiter->StopCoroutine(first);
    h.Step(60);
    EXPECT_EQ(waiter->marks.size(), 3u);  // two starts, one resume
}

// An id of 0 means that nothing was started. The empty marks also show that calling WaitThenMark
// runs none of its body; it is StartCoroutine that runs the first part.
TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
    waiter->gameObject().SetActive(false);
    EXPECT_EQ(waiter->StartCoroutine(waiter->WaitThenMark(1.0)), 0u);
    EXPECT_TRUE(waiter->marks.empty());
}
