// The office monitors: snapshots every half second while the player is near,
// one frame of drawing each, and a click that moves to the next camera.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTarget.h"
#include "game/chapters/game/CameraStreet.h"
#include "tests/game/GameHarness.h"
#include "tests/game/world/DoorScene.h"
#include "tests/support/Loaded.h"

#include <string>

namespace game {
namespace {

std::string MonitorCamera(const char* name, const char* texture) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Camera"},
            {"type": "RenderTarget", "texture": ")" + texture + R"(", "width": 16, "height": 16}]})";
}

class CameraStreetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(doortest::Scene(
            {doortest::Player(2.f), MonitorCamera("CameraStreet", "street"), MonitorCamera("CameraSafe", "safe"),
             MonitorCamera("CameraOffice", "office"),
             R"({"name": "ScreenCameraStreet", "mesh": {"shape": "box"},
                 "components": [{"type": "RenderTargetView", "texture": "none"}, {"type": "CameraStreet"}]})"}))));
    }
    bool On(const char* camera) { return h.Find(camera)->GetComponent<engine::Camera>()->enabled(); }
    int CamerasOn() { return On("CameraStreet") + On("CameraSafe") + On("CameraOffice"); }
    std::string Shown() { return h.Find("ScreenCameraStreet")->GetComponent<engine::RenderTargetView>()->texture; }
    CameraStreet& Monitor() { return *h.Find("ScreenCameraStreet")->GetComponent<CameraStreet>(); }
    // Steps until a snapshot is being drawn; the frames it took.
    int FramesToSnapshot() {
        for (int frames = 1; frames <= 120; ++frames) {
            h.Step();
            if (CamerasOn() > 0) return frames;
        }
        return -1;
    }
    gametest::GameHarness h;
};

TEST_F(CameraStreetTest, SnapshotsTwiceASecondWhileThePlayerIsNear) {
    h.Step();  // the first frame takes the first snapshot
    EXPECT_EQ(Shown(), "street");
    EXPECT_EQ(CamerasOn(), 3);
    h.Step();
    EXPECT_EQ(CamerasOn(), 0);  // one frame of drawing per snapshot
    EXPECT_NEAR(FramesToSnapshot(), 30, 1);

    h.Find("FPSController")->transform().SetPosition({0, 0, 5});
    h.Step();
    EXPECT_EQ(FramesToSnapshot(), -1);  // nobody watching: the cameras stay off
}

TEST_F(CameraStreetTest, AClickMovesToTheNextCameraAtTheNextSnapshotAndWraps) {
    h.Step(2);
    for (const char* next : {"safe", "office", "street"}) {
        doortest::Click(h, Monitor());
        EXPECT_EQ(CamerasOn(), 0);
        FramesToSnapshot();
        EXPECT_EQ(Shown(), next);
    }
    h.Find("FPSController")->transform().SetPosition({0, 0, 3.5f});  // near enough to watch, too far to click
    doortest::Click(h, Monitor());
    FramesToSnapshot();
    EXPECT_EQ(Shown(), "street");
}

}  // namespace
}  // namespace game
