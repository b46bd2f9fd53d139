// Looking around: the turn per drag frame and per mouse unit, the resting look
// finger, and the pitch limits.
#include "PlayerScene.h"
#include "game/frontend/PlayerSettings.h"
#include "game/player/MouseLook.h"

#include <ostream>
#include <string>

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using testing::PlayerScene;

// Signed difference b - a in degrees, in -180..180.
float TurnBetween(float a, float b) {
    // fmod keeps the sign of its first argument, so 540 is added to make it positive for two yaws
    // in 0..360. From 350 to 10: -340 + 540 = 200, less 180 is a turn of 20. An exact half turn
    // comes out as -180.
    float d = std::fmod(b - a + 540.f, 360.f) - 180.f;
    return d;
}

struct TurnCase {
    const char* name;
    const char* device;
    float sensitivity;
    Vec2 drag;      // phone: the look finger's drag from where it landed, pixels
    Vec2 mouse;     // desktop: mouse movement, pixels (10 pixels make one raw unit)
    float yaw;      // expected body turn, degrees
    float pitchUp;  // expected camera tilt up, degrees
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class LookTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(LookTurn, OneFrameOfInputTurnsByInputTimesSensitivityTimesTheDeviceFactor) {
    const TurnCase& c = GetParam();
    PlayerScene s(c.device);
    VariblesGlobal::Sensitivity = c.sensitivity;
    const float yaw0 = s.yaw();
    if (std::string(c.device) == "mobile") {
        s.Touch(testing::kLookFinger, TouchPhase::Began, testing::kLookFingerDown);
        // Landing has a frame to itself, which keeps the check for a still body apart from the
        // drag and leaves exactly one drag frame to measure.
        s.h.Step();
        EXPECT_NEAR(TurnBetween(yaw0, s.yaw()), 0.f, 1e-4f) << "a finger landing turns nothing";
        s.Touch(testing::kLookFinger, TouchPhase::Moved, testing::kLookFingerDown + c.drag);
    } else {
        s.input().PostMouseDelta(c.mouse);
    }
    s.h.Step();
    EXPECT_NEAR(TurnBetween(yaw0, s.yaw()), c.yaw, 1e-3f);
    const Vec3 look = s.eye().forward();
    // The forward vector has length one, so its y is the sine of the tilt, positive when looking
    // up.
    EXPECT_NEAR(glm::degrees(std::asin(look.y)), c.pitchUp, 1e-3f);
}

// The expected angles are input × sensitivity × device factor, with 25 for the phone and 4 for the
// mouse. A 250-pixel drag is cut to a deflection of 1, giving 1 × 0.7 × 25 = 17.5; 50 pixels give
// half of that, 8.75. Ten mouse pixels are one unit: 1 × 0.7 × 4 = 2.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookTurn,
    ::testing::Values(TurnCase{"PhoneFullDeflectionRight", "mobile", 0.7f, {250.f, 0.f}, {}, 17.5f, 0.f},
                      TurnCase{"PhoneHalfDeflectionUp", "mobile", 0.7f, {0.f, 50.f}, {}, 0.f, 8.75f},
                      TurnCase{"PhoneFullLeftAtSensitivityOne", "mobile", 1.f, {-100.f, 0.f}, {}, -25.f, 0.f},
                      TurnCase{"MouseOneUnitRight", "pc", 0.7f, {}, {10.f, 0.f}, 2.8f, 0.f},
                      TurnCase{"MouseThreeUnitsDown", "pc", 0.7f, {}, {0.f, -30.f}, 0.f, -8.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop player's invert-Y setting turns the pitch over and leaves the
// yaw alone; the phone has no such setting.
TEST(LookInverted, MouseUpLooksDownOnlyOnTheDesktop) {
    playersettings::Current().invertY = true;
    for (const char* device : {"pc", "mobile"}) {
        SCOPED_TRACE(device);
        PlayerScene s(device);
        VariblesGlobal::Sensitivity = 0.7f;
        const float yaw0 = s.yaw();
        if (std::string(device) == "mobile") {
            s.Touch(testing::kLookFinger, TouchPhase::Began, testing::kLookFingerDown);
            s.h.Step();
            s.Touch(testing::kLookFinger, TouchPhase::Moved, testing::kLookFingerDown + Vec2(0.f, 50.f));
        } else {
            // One unit right and three up: the yaw keeps its +2.8, while the pitch of 3 × 2.8 =
            // 8.4 changes sign.
            s.input().PostMouseDelta({10.f, 30.f});
        }
        s.h.Step();
        const bool phone = std::string(device) == "mobile";
        EXPECT_NEAR(TurnBetween(yaw0, s.yaw()), phone ? 0.f : 2.8f, 1e-3f) << "the yaw is not inverted";
        EXPECT_NEAR(glm::degrees(std::asin(s.eye().forward().y)), phone ? 8.75f : -8.4f, 1e-3f);
    }
}

TEST(LookFinger, ARestingFingerTurnsNothingHoweverFarFromWhereItLanded) {
    PlayerScene s("mobile");
    s.Touch(testing::kLookFinger, TouchPhase::Began, testing::kLookFingerDown);
    s.h.Step();
    s.Touch(testing::kLookFinger, TouchPhase::Moved, testing::kLookFingerDown + Vec2(300.f, 0.f));
    s.h.Step();
    const float turned = s.yaw();
    s.h.Step(60);  // the finger stays where it is, a full deflection away
    // A deflection applied on every frame, as a turning rate, would have added 60 × 17.5 degrees
    // here.
    EXPECT_FLOAT_EQ(s.yaw(), turned);
    // One pixel more is enough to make a new drag frame. The turn depends on the whole deflection
    // from the landing point, still cut to 1, and not on the pixel just moved.
    s.Touch(testing::kLookFinger, TouchPhase::Moved, testing::kLookFingerDown + Vec2(301.f, 0.f));
    s.h.Step();
    EXPECT_NEAR(TurnBetween(turned, s.yaw()), 17.5f, 1e-3f) << "each drag frame turns again";
}

TEST(LookWhileStopped, AStoppedGameDoesNotTurnWithTheMouse) {
    PlayerScene s("pc");
    s.h.Step();
    const float yaw = s.yaw();
    s.h.world().time().timeScale = 0.f;  // a panel is open over the game
    s.input().PostMouseDelta({200.f, 0.f});
    s.h.Step();
    EXPECT_FLOAT_EQ(s.yaw(), yaw);
    s.h.world().time().timeScale = 1.f;
    // The same movement is posted again with time running, which shows that the stillness before
    // came from the time scale and not from input that never arrives.
    s.input().PostMouseDelta({200.f, 0.f});
    s.h.Step();
    EXPECT_NE(s.yaw(), yaw);
}

struct PitchCase {
    const char* name;
    // At a sensitivity of 0.7, 600 pixels ask for 168 degrees in one frame, well past the pole,
    // while 40 pixels ask for 11.2 and reach the limit in the ninth frame.
    float pixelsPerFrame;  // vertical mouse movement
    int frames;
    float limitSign;  // +1 straight up, -1 straight down
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class PitchLimit : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchLimit, NeverPastStraightUpOrDown) {
    const PitchCase& c = GetParam();
    PlayerScene s("pc");
    // Read once before the loop, as purely vertical mouse movement leaves the body's yaw alone.
    const Vec3 bodyForward = s.body().transform().forward();
    for (int i = 0; i < c.frames; ++i) {
        s.input().PostMouseDelta({0.f, c.pixelsPerFrame});
        s.h.Step();
        const Vec3 look = s.eye().forward();
        // Past the pole the view would tip over backwards, against the body's facing.
        ASSERT_GE(glm::dot(Vec3(look.x, 0.f, look.z), bodyForward), -1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(s.eye().forward().y, c.limitSign, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchLimit,
                         ::testing::Values(PitchCase{"OneBigFlickUp", 600.f, 1, 1.f},
                                           PitchCase{"SteadilyUp", 40.f, 100, 1.f},
                                           PitchCase{"OneBigFlickDown", -600.f, 1, -1.f},
                                           PitchCase{"SteadilyDown", -40.f, 100, -1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MouseLookClamp, HoldsAnyPitchWithinItsLimits) {
    struct Case {
        float pitch, min, max, expected;
    };
    // -179 lies next to the wrap at half a turn and must still go to the lower limit, not the
    // upper one. The 45-degree case shows that the limits come from the arguments.
    for (const Case& c : {Case{120.f, -90.f, 90.f, 90.f}, Case{-179.f, -90.f, 90.f, -90.f}, Case{30.f, -90.f, 90.f, 30.f},
                          Case{50.f, -45.f, 45.f, 45.f}}) {
        const engine::Quat q = MouseLook::ClampRotationAroundXAxis(
            engine::AngleAxisDegrees(c.pitch, engine::axis::Right), c.min, c.max);
        // The angle of a quaternion carries no sign here, so the direction is taken from the axis:
        // -90 degrees about X reads as 90 about -X. This works because the rotations are about X
        // alone.
        EXPECT_NEAR(glm::degrees(glm::angle(q)) * glm::sign(glm::axis(q).x), c.expected, 1e-3f) << c.pitch;
    }
}

}  // namespace
}  // namespace game
