#pragma once
// A floor, the player rig from its template and the two touch sticks, run
// headless at 60 frames a second: the stage for the movement and look tests.
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/testing/Harness.h"
#include "tests/game/GameHarness.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/FirstPersonController.h"
#include "game/player/MoveScript.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game::testing {

// Sticks in pixels on the harness's 1280 × 720 screen.
inline constexpr engine::Vec2 kMoveStickCentre{200.f, 200.f};
inline constexpr float kStickRadius = 100.f;
inline constexpr engine::Vec2 kLookFingerDown{900.f, 300.f};
inline constexpr int64_t kMoveFinger = 11;
inline constexpr int64_t kLookFinger = 12;

class PlayerScene {
public:
    // device: VariblesGlobal::_Device for the run ("mobile" or anything else).
    explicit PlayerScene(const std::string& device, engine::Vec3 spawn = {0.f, 0.91f, 0.f}) {
        VariblesGlobal::_Device = device;
        VariblesGlobal::PositionUP = true;
        const std::string json = R"({"objects": [
            {"name": "Land", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [400, 1, 400]}]},
            {"template": "FPSController", "position": [)" +
                                 std::to_string(spawn.x) + "," + std::to_string(spawn.y) + "," + std::to_string(spawn.z) +
                                 R"(]},
            {"name": "Canvas", "children": [{"name": "TouchControls", "children": [
                {"name": "MoveJoystick", "components": [{"type": "FixedJoystick", "units": "pixels",
                                                         "center": [200, 200], "radius": 100}]},
                {"name": "TouchField", "components": [{"type": "DynamicJoystick", "units": "pixels",
                                                       "area": [640, 0, 1280, 720], "radius": 100}]}]}]}]})";
        EXPECT_TRUE(Loaded(h.LoadSceneJson(json)));
        h.Step(30);  // settle on the floor
    }

    gametest::GameHarness h;
    engine::Input& input() { return *h.world().system<engine::Input>(); }
    engine::GameObject& body() { return *h.Find("FPSController"); }
    engine::Transform& eye() { return h.Find("FirstPersonCharacter")->transform(); }
    FirstPersonController& controller() { return *body().GetComponent<FirstPersonController>(); }
    engine::FixedJoystick& moveStick() { return *h.Find("MoveJoystick")->GetComponent<engine::FixedJoystick>(); }
    engine::DynamicJoystick& lookStick() { return *h.Find("TouchField")->GetComponent<engine::DynamicJoystick>(); }
    engine::Mixer& mixer() { return *h.world().system<engine::Mixer>(); }

    engine::Vec3 position() { return body().transform().position(); }
    float yaw() { return body().transform().eulerAngles().y; }

    void Touch(int64_t finger, engine::TouchPhase phase, engine::Vec2 at) { input().PostTouch(finger, phase, at); }
    // Puts the movement finger down on the stick and drags it by offset pixels.
    void PushMoveStick(engine::Vec2 offset) {
        Touch(kMoveFinger, engine::TouchPhase::Began, kMoveStickCentre);
        h.Step();
        Touch(kMoveFinger, engine::TouchPhase::Moved, kMoveStickCentre + offset);
        h.Step();
    }
    void Hold(engine::Key key, bool down) { input().PostKey(key, down); }

    // Ground speed over that many frames, after one frame to take up the input.
    float MeasureSpeed(int frames = 60) {
        h.Step();
        const engine::Vec3 from = position();
        h.Step(frames);
        const engine::Vec3 d = position() - from;
        return std::hypot(d.x, d.z) * 60.f / static_cast<float>(frames);
    }
};

}  // namespace game::testing
