// Chapter 3's laser fence on a small fixture: the zone in front of it, the
// alarm lights, three lasers and the fence's keypad.
#include "engine/core/GameObject.h"
#include "game/chapters/game3/LaserFence.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon.h"
#include "tests/game/GameHarness.h"
#include "tests/game/world/DoorScene.h"
#include "tests/support/Loaded.h"

namespace game {
namespace {

using doortest::Click;

// The player starts at z = -10, the zone reaches from z = -1 to 1, and the keys stand at z = -9,
// within a step of the player. The fence starts at height 0.5, from which the alarm and the code
// each raise it to a height of their own.
class LaserFenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The code is fixed before loading so the tests can type it; its digits have to be among
        // the five keys the fixture holds: 1, 2, 4, 8 and 9.
        VariblesGlobal::CODEnumberGenerate = "4821";
        VariblesGlobal::CODEnumber = "48";  // the fence's keypad starts from nothing
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "FPSController", "tag": "Player", "position": [0, 1, -10],
             "colliders": [{"shape": "capsule", "radius": 0.3, "height": 1.6}],
             "components": [{"type": "Rigidbody", "isKinematic": true}]},
            {"name": "ZaborLaser", "position": [3, 0.5, 4]},
            {"name": "ZoneLaser", "position": [0, 1, 0], "components": [{"type": "ZoneLaser"}],
             "colliders": [{"shape": "box", "size": [4, 2, 2], "trigger": true}]},
            {"name": "AlarmOn"}, {"name": "AlarmOn1"}, {"name": "Laser1"}, {"name": "Laser2"}, {"name": "Laser3"},
            {"name": "Key1", "position": [0, 1, -9], "components": [{"type": "CodeGame3", "NameB": "1"}]},
            {"name": "Key2", "position": [0.1, 1, -9], "components": [{"type": "CodeGame3", "NameB": "2"}]},
            {"name": "Key4", "position": [0.2, 1, -9], "components": [{"type": "CodeGame3", "NameB": "4"}]},
            {"name": "Key8", "position": [0.3, 1, -9], "components": [{"type": "CodeGame3", "NameB": "8"}]},
            {"name": "Key9", "position": [0.4, 1, -9], "components": [{"type": "CodeGame3", "NameB": "9"}]}
        ]})")));
        h.Step();
    }
    // Here the overlap is found by physics and not by calling the handler, so the player needs a
    // collider, a body and a few steps.
    void WalkIntoTheZone() {
        h.Find("FPSController")->transform().SetPosition({0, 1, 0});
        h.Step(3);
    }
    // Each character picks the key object of the same name, so a digit without one in the fixture
    // cannot be typed.
    void Type(const std::string& digits) {
        for (char c : digits) Click(h, *h.Find(std::string("Key") + c)->GetComponent<CodeGame3>());
    }
    float FenceHeight() { return h.Find("ZaborLaser")->transform().position().y; }
    bool Shown(const char* name) { return h.Find(name) != nullptr; }  // Find sees active objects only
    gametest::GameHarness h;
};

TEST_F(LaserFenceTest, WalkingInSetsTheAlarmOffAndRaisesTheFenceHalfWay) {
    EXPECT_EQ(VariblesGlobal::CODEnumber, "");
    EXPECT_FALSE(Shown("AlarmOn"));
    EXPECT_FALSE(Shown("AlarmOn1"));
    WalkIntoTheZone();
    EXPECT_FLOAT_EQ(FenceHeight(), ZoneLaser::kAlarmHeight);
    // Only the height changes; the fence keeps its place in the plane.
    EXPECT_FLOAT_EQ(h.Find("ZaborLaser")->transform().position().x, 3.f);
    EXPECT_TRUE(Shown("AlarmOn"));
    EXPECT_TRUE(Shown("AlarmOn1"));
    EXPECT_EQ(GrandPaSon::State2, 1);
    // The zone switches itself off after firing, so walking back out and in cannot restart the
    // alarm.
    EXPECT_FALSE(Shown("ZoneLaser"));

    h.Find("FPSController")->transform().SetPosition({0, 1, -10});  // back to the keypad
    h.Step(3);
    Type("4821");  // the code still lifts the fence the rest of the way
    // The open height is reached from the alarm height as well as from 0.5, and the code also
    // turns off the alarm lights and the lasers.
    EXPECT_FLOAT_EQ(FenceHeight(), CodeGame3::kOpenHeight);
    EXPECT_FALSE(Shown("AlarmOn"));
    EXPECT_FALSE(Shown("Laser1"));
}

TEST_F(LaserFenceTest, TheCodeLiftsTheFenceAndTheZoneIsGoneForGood) {
    Type("9");
    EXPECT_FLOAT_EQ(FenceHeight(), 0.5f);  // a wrong key only beeps
    // The right code works straight after the stray 9, so a wrong key does not spoil what is typed
    // next.
    Type("4821");
    EXPECT_FLOAT_EQ(FenceHeight(), CodeGame3::kOpenHeight);
    EXPECT_EQ(h.CreatedCount("Sound/openCode"), 1u);
    for (const char* gone : {"ZoneLaser", "Laser1", "Laser2", "Laser3", "AlarmOn", "AlarmOn1"})
        EXPECT_FALSE(Shown(gone)) << gone;
    h.Step();
    WalkIntoTheZone();
    // Had the zone still been alive, it would have set the fence to the alarm height and called
    // the grandfather.
    EXPECT_FLOAT_EQ(FenceHeight(), CodeGame3::kOpenHeight);
    EXPECT_EQ(GrandPaSon::State2, 0);
}

}  // namespace
}  // namespace game
