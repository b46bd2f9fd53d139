// What Install hooks into a world: the look joystick's drags reach VariblesGlobal.Moved.
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Install, LookStickDragsRaiseMovedAndFingerDownAndUpClearIt) {
    gametest::GameHarness h;
    auto& input = *h.world().system<engine::Input>();
    auto* look = h.world().CreateObject("TouchField")->AddComponent<engine::DynamicJoystick>();
    look->units = "pixels";
    look->area = {640.f, 0.f, 1280.f, 720.f};
    look->radius = 100.f;
    // A posted touch is followed by one step, so each check below sees the state after that frame
    // handled it.
    auto frame = [&](engine::TouchPhase phase, engine::Vec2 at) {
        input.PostTouch(3, phase, at);
        h.Step();
    };
    // Starts as true so that the false after Began proves the flag was cleared, not just never
    // set.
    VariblesGlobal::Moved = true;
    frame(engine::TouchPhase::Began, {900.f, 300.f});
    EXPECT_FALSE(VariblesGlobal::Moved);
    frame(engine::TouchPhase::Moved, {950.f, 300.f});
    EXPECT_TRUE(VariblesGlobal::Moved);
    // Without this reset the next check would pass on the value left by the first drag.
    VariblesGlobal::Moved = false;  // the movement script took it
    frame(engine::TouchPhase::Moved, {960.f, 320.f});
    EXPECT_TRUE(VariblesGlobal::Moved);
    // The finger lifts exactly where it last was, so this frame carries no further drag.
    frame(engine::TouchPhase::Ended, {960.f, 320.f});
    EXPECT_FALSE(VariblesGlobal::Moved);
}

}  // namespace
}  // namespace game
