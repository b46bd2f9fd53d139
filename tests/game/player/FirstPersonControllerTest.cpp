// Walking the player: speed from the shared state, input length, footsteps and
// the caught player, through the real rig template, sticks and keys.
#include "PlayerScene.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using testing::PlayerScene;

// ---------------------------------------------------------------- speed

struct SpeedCase {
    // Also becomes the suffix of the generated test's name, so it has to be unique within the
    // suite and made of letters, digits or underscores.
    const char* name;
    bool standing;
    // Added to the standing speed before crouching halves the sum: 2 gives 4 + 2 = 6 standing and
    // 6 / 2 = 3 crouched.
    float energySpeed;
    // Above zero, the trap fixes the speed at 1 whatever the posture and energy, unless the player
    // is hidden.
    float trapSeconds;
    // Nonzero stops the player and wins over the trap, as HiddenInATrap expects 0 and not 1.
    int hidden;
    float expected;  // units per second
};
// GoogleTest finds this by the argument's type and prints the case name on failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class WalkSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(WalkSpeed, FollowsPostureEnergyTrapAndHiding) {
    const SpeedCase& c = GetParam();
    PlayerScene s("pc");
    // Set after the scene is built, because the PlayerScene constructor stands the player up and
    // would overwrite a crouch set earlier.
    VariblesGlobal::PositionUP = c.standing;
    VariblesGlobal::EnergySpeed = c.energySpeed;
    VariblesGlobal::_TimerTrap = c.trapSeconds;
    VariblesGlobal::PlayerHide = c.hidden;
    s.Hold(Key::W, true);
    // The measurement takes 61 frames, about one second, so a trap of 6 seconds is still running
    // when it ends.
    EXPECT_NEAR(s.MeasureSpeed(), c.expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkSpeed,
    ::testing::Values(SpeedCase{"Standing", true, 0.f, 0.f, 0, 4.f}, SpeedCase{"Crouched", false, 0.f, 0.f, 0, 2.f},
                      SpeedCase{"StandingOnEnergy", true, 2.f, 0.f, 0, 6.f},
                      SpeedCase{"CrouchedOnEnergy", false, 2.f, 0.f, 0, 3.f},
                      SpeedCase{"TrapWhateverThePosture", true, 2.f, 6.f, 0, 1.f},
                      SpeedCase{"TrapCrouched", false, 0.f, 6.f, 0, 1.f}, SpeedCase{"Hidden", true, 2.f, 0.f, 1, 0.f},
                      SpeedCase{"HiddenInATrap", false, 0.f, 6.f, 1, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WalkSpeedTrap, SlowsForSixSecondsThenWalksAgain) {
    PlayerScene s("pc");
    VariblesGlobal::_TimerTrap = 6.f;
    s.Hold(Key::W, true);
    // 301 frames use up a little over 5 of the 6 seconds. The one second stepped next then carries
    // the timer past zero.
    EXPECT_NEAR(s.MeasureSpeed(5 * 60), 1.f, 0.05f);
    s.h.StepSeconds(1.0);
    EXPECT_LE(VariblesGlobal::_TimerTrap, 0.f);
    EXPECT_NEAR(s.MeasureSpeed(), 4.f, 0.05f);
}

// ---------------------------------------------------------------- input length

struct InputCase {
    const char* name;
    const char* device;
    // Added to the stick's centre. With a radius of 100 pixels, 50 is half deflection and anything
    // longer than 100 is past the range.
    Vec2 stickOffset;  // pixels from the stick's centre (phone)
    bool keysWD;       // W and D held (desktop)
    float expected;    // units per second
    // Its y is compared with the world's z, as the floor lies in the x-z plane.
    Vec2 heading;      // expected direction over the floor (x, z)
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class InputLength : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputLength, LongInputIsCutToOneAndShortInputWalksSlower) {
    const InputCase& c = GetParam();
    PlayerScene s(c.device);
    if (c.keysWD) {
        s.Hold(Key::W, true);
        s.Hold(Key::D, true);
    } else {
        s.PushMoveStick(c.stickOffset);
    }
    // Taken before MeasureSpeed, so the displacement also covers its take-up frame. That does no
    // harm, since only the direction is used.
    const Vec3 from = s.position();
    EXPECT_NEAR(s.MeasureSpeed(), c.expected, 0.05f);
    const Vec3 d = s.position() - from;
    // Normalizing needs some movement, so a case that expects the player to stand still does not
    // fit this test.
    const Vec2 heading = glm::normalize(Vec2(d.x, d.z));
    EXPECT_NEAR(heading.x, c.heading.x, 0.01f);
    EXPECT_NEAR(heading.y, c.heading.y, 0.01f);
}

// One over the square root of two. W and D together give (1, 1), of length 1.414; cut to length
// one, that leaves 0.707 on each axis. Uncut, the player would walk at 4 × 1.414 = 5.66.
const float kDiagonal = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(
    Cases, InputLength,
    ::testing::Values(InputCase{"KeysDiagonal", "pc", {}, true, 4.f, {kDiagonal, kDiagonal}},
                      InputCase{"StickPastItsRangeDiagonally", "mobile", {300.f, 300.f}, false, 4.f, {kDiagonal, kDiagonal}},
                      InputCase{"StickHalfForward", "mobile", {0.f, 50.f}, false, 2.f, {0.f, 1.f}},
                      InputCase{"StickQuarterLeft", "mobile", {-25.f, 0.f}, false, 1.f, {-1.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- footsteps

// The clips of the rig's groups, by MeLand.
struct GroundCase {
    const char* name;
    int meLand;
    std::set<std::string> clips;
};
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> StepsPlayed(PlayerScene& s) {
    std::vector<std::string> out;
    // Counts only sounds whose source sits on the body object itself. The source handle is tested
    // before it is followed, so a play with an empty handle is skipped.
    for (const auto& p : s.mixer().plays())
        if (p.source.Get() && &p.source->gameObject() == &s.body()) out.emplace_back(p.path);
    return out;
}

class Footsteps : public ::testing::TestWithParam<GroundCase> {};

TEST_P(Footsteps, GroundPicksTheGroupAndNoClipSoundsTwiceInARow) {
    PlayerScene s("pc", {10.f, 0.91f, 10.f});
    // The step origin starts at the world's origin, so arriving far from it stepped once.
    ASSERT_EQ(StepsPlayed(s).size(), 1u);
    s.mixer().ClearPlays();
    VariblesGlobal::MeLand = GetParam().meLand;
    s.Hold(Key::W, true);
    s.h.StepSeconds(6.0);  // 24 m: a step every 2 m and a little
    const std::vector<std::string> steps = StepsPlayed(s);
    // 24 m at exactly 2 m a step would be 12 steps, the upper bound. A frame covers about 0.067 m,
    // so a step can come slightly late, and the lower bound of 10 leaves room for up to 2.4 m
    // between steps.
    ASSERT_GE(steps.size(), 10u);
    ASSERT_LE(steps.size(), 12u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(GetParam().clips.count(steps[i])) << steps[i];
        if (i > 0) {
            EXPECT_NE(steps[i], steps[i - 1]) << "step " << i;
        }
    }
}

// No clip is listed under two grounds, so a step drawn from the wrong group fails its case even
// where the folder is the same, as with Ground/step3 and Ground/step4.
INSTANTIATE_TEST_SUITE_P(
    Grounds, Footsteps,
    ::testing::Values(
        GroundCase{"Earth", 1, {"E/Sounds/Steps/Ground/step0", "E/Sounds/Steps/Ground/step1",
                                "E/Sounds/Steps/Ground/step2", "E/Sounds/Steps/Ground/step3"}},
        GroundCase{"Wood", 2, {"E/Sounds/Steps/Wood/step0", "E/Sounds/Steps/Wood/step1", "E/Sounds/Steps/Wood/step2",
                               "E/Sounds/Steps/Wood/step3"}},
        GroundCase{"Stone", 3, {"E/Sounds/Steps/Concrete/step0", "E/Sounds/Steps/Concrete/step1",
                                "E/Sounds/Steps/Concrete/step2", "E/Sounds/Steps/Concrete/step3"}},
        GroundCase{"Other", 0, {"E/Sounds/Steps/Concrete/step4", "E/Sounds/Steps/Concrete/step5",
                                "E/Sounds/Steps/Ground/step4", "E/Sounds/Steps/Ground/step5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FootstepsDistance, CountTheStraightLineNotThePathWalked) {
    PlayerScene s("pc", {10.f, 0.91f, 10.f});
    // Drops the step made on arrival, so that the empty list expected below speaks for the circle
    // alone.
    s.mixer().ClearPlays();
    // Forward at 4 m/s while turning 4.2 degrees a frame: a circle of radius
    // about 0.9 m, whose points are never more than 1.8 m apart.
    s.Hold(Key::W, true);
    for (int frame = 0; frame < 200; ++frame) {  // more than two rounds, over 13 m of path
        // 15 pixels are 1.5 raw mouse units, and 2.8 degrees a unit makes the 4.2 degrees. A delta
        // is posted for each frame to keep the turn going; 200 of them make 840 degrees, or 2.3
        // rounds.
        s.input().PostMouseDelta({15.f, 0.f});
        s.h.Step();
    }
    // Counting the path walked would have given about six steps over these 13 m.
    EXPECT_TRUE(StepsPlayed(s).empty());
    s.h.StepSeconds(1.0);  // straight on: 4 m, and the step point is at most 1.8 m behind
    // After 4 m of straight walking the player is between 4 - 1.8 = 2.2 m and 4 + 1.8 = 5.8 m from
    // the step point, which is enough for one step and too little for three.
    EXPECT_GE(StepsPlayed(s).size(), 1u);
    EXPECT_LE(StepsPlayed(s).size(), 2u);
}

// ---------------------------------------------------------------- caught

TEST(CaughtPlayer, SticksLetGoAndTheBodyStopsWithTheFingersStillDown) {
    PlayerScene s("mobile");
    s.PushMoveStick({0.f, 100.f});
    s.Touch(testing::kLookFinger, TouchPhase::Began, testing::kLookFingerDown);
    // The finger lands in a frame of its own, so that the move that follows is a drag from a known
    // point.
    s.h.Step();
    s.Touch(testing::kLookFinger, TouchPhase::Moved, testing::kLookFingerDown + Vec2(60.f, 0.f));
    s.h.Step(10);
    // Shows that the player really walks before the catch; otherwise the zeros below would prove
    // nothing.
    ASSERT_GT(s.MeasureSpeed(10), 3.9f);

    VariblesGlobal::_PlayerDeath = true;
    s.h.Step();
    EXPECT_FALSE(s.moveStick().pressed());
    EXPECT_FALSE(s.lookStick().pressed());
    EXPECT_EQ(s.moveStick().Direction(), Vec2(0.f));
    // The controller's axes are checked besides the sticks, since they are separate values and
    // each has to come back to zero.
    EXPECT_EQ(s.controller().RunAxis, Vec2(0.f));
    EXPECT_EQ(s.controller().m_MouseLook.LookAxis, Vec2(0.f));

    // The same fingers keep dragging: nothing moves or turns.
    const Vec3 at = s.position();
    const float yaw = s.yaw();
    // The positions change every frame but no new Began is posted, so a stick that has let go must
    // not take up a finger again from Moved alone.
    for (int i = 0; i < 30; ++i) {
        s.Touch(testing::kMoveFinger, TouchPhase::Moved, testing::kMoveStickCentre + Vec2(0.f, 90.f + i));
        s.Touch(testing::kLookFinger, TouchPhase::Moved, testing::kLookFingerDown + Vec2(80.f + 3.f * i, 0.f));
        s.h.Step();
    }
    EXPECT_LT(glm::length(Vec2(s.position().x - at.x, s.position().z - at.z)), 1e-4f);
    EXPECT_FLOAT_EQ(s.yaw(), yaw);
}

}  // namespace
}  // namespace game
