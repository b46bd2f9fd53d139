// The player's state holder on the rig, its respawn, and the markers it finds.
#include "PlayerScene.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/CharacterController.h"
#include "game/player/FPSController.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <string>

namespace game {
namespace {

using engine::Vec3;
using testing::PlayerScene;

// Drives the real player rig through headless scenes and checks the state FPSController publishes
// through its static instance: the objects it finds, the camera tag a chapter can change, where a
// respawn leaves the body, and how PlayerState holds back walking. Two tests load their own JSON
// because they vary the objects around the player; the others take the ready scene of PlayerScene,
// which has already run 30 frames when its constructor returns. The instance is read after a scene
// has loaded and stepped, and it is expected to be empty again once the player is destroyed.
TEST(FPSControllerState, TheRigPublishesItsPlayerAndFindsItsCameraHandAndListener) {
    {
        PlayerScene s("mobile");
        FPSController* player = FPSController::instance.Get();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(&player->gameObject(), &s.body());
        EXPECT_EQ(player->PlayerState, "norm");
        EXPECT_FALSE(player->_EnemySeeYou);
        EXPECT_EQ(player->MainCamera.Get(), s.h.Find("FirstPersonCharacter"));
        ASSERT_NE(player->FPSHand.Get(), nullptr);
        EXPECT_TRUE(player->FPSHand->transform().IsChildOf(s.eye())) << "the hand anchor hangs under the camera";
        EXPECT_EQ(player->_AudioListener.Get(), s.h.Find("FirstPersonCharacter")->GetComponent<engine::AudioListener>());
        EXPECT_EQ(player->MainCamera->tag(), "MainCamera") << "only the toilet chapter retags the camera";

        s.h.world().Destroy(&s.body());
        // The world gets one frame to carry out the destruction before the instance is read.
        s.h.Step();
        EXPECT_EQ(FPSController::instance.Get(), nullptr);
    }
    EXPECT_EQ(FPSController::instance.Get(), nullptr) << "a scene's end takes its player with it";
}

// The toilet chapter sets cameraTaggedPlayer; the other chapters leave the camera's tag alone.
TEST(FPSControllerState, TheChapterSettingTagsTheCameraPlayer) {
    const struct {
        const char* settings;  // the scene's ChapterSettings fields, or no settings at all
        bool tagged;
    } cases[] = {{R"("cameraTaggedPlayer": true)", true}, {R"("cameraTaggedPlayer": false)", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings");
        gametest::GameHarness h;
        std::string objects = R"({"template": "FPSController", "position": [0, 1, 0]})";
        // A null setting leaves the ChapterSettings object out altogether, which is a different
        // case from a field set to false. The added piece starts with a comma because it follows
        // the player in the objects array.
        if (c.settings)
            objects += std::string(R"(, {"name": "Chapter", "components": [{"type": "ChapterSettings", )") + c.settings + "}]}";
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [)" + objects + "]}", "Toilet")));
        h.Step();
        ASSERT_NE(FPSController::instance.Get(), nullptr);
        EXPECT_EQ(h.Find("FirstPersonCharacter")->tag() == "Player", c.tagged);
        EXPECT_EQ(h.Find("FPSController")->tag(), "Player");
    }
}

// Wherever the player was and whatever stands on the spawn marker, the body
// ends 1 unit above the marker with its collider on.
TEST(FPSControllerState, RespawnPutsTheBodyOneUnitAboveTheMarker) {
    // The boxes decide what each case proves. The crate fills y 0 to 1.5 over its marker, so the
    // target at y = 1 lies inside it. The shelf's top is at 2.6, which puts a body started at 3.5
    // roughly on it.
    const struct {
        const char* what;
        Vec3 from;
        Vec3 marker;
        const char* obstacle;  // JSON of something at the marker, or empty
    } cases[] = {
        {"open floor", {6, 0.91f, 6}, {-3, 0, 2}, ""},
        {"a crate over the marker", {0, 0.91f, 0}, {4, 0, -4},
         R"(, {"name": "Crate", "position": [4, 0.75, -4], "colliders": [{"shape": "box", "size": [2, 1.5, 2]}]})"},
        {"from a high shelf", {2, 3.5f, 2}, {-1, 2, -1},
         R"(, {"name": "Shelf", "position": [2, 2.5, 2], "colliders": [{"shape": "box", "size": [1, 0.2, 1]}]})"},
    };
    const auto xyz = [](Vec3 v) { return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "Land", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [40, 1, 40]}]},
            {"template": "FPSController", "position": [)" + xyz(c.from) + R"(]},
            {"name": "Spawn", "position": [)" + xyz(c.marker) + R"(], "components": [{"type": "SpawnPlayer"}]})" +
                                           c.obstacle + "]}")));
        h.Step(10);
        engine::GameObject& body = *h.Find("FPSController");
        // No frame runs between the move and the checks, so neither gravity nor the crate can
        // shift the body first, and the collider has to be on again when the call returns.
        FPSController::instance->MovePlayerToSpawnPoint();
        const Vec3 at = body.transform().position();
        EXPECT_NEAR(glm::length(at - (c.marker + Vec3(0, 1, 0))), 0.f, 1e-4f);
        EXPECT_TRUE(body.GetComponent<engine::CharacterController>()->enabled());
    }
}

TEST(FPSControllerState, ADeadPlayerDoesNotWalk) {
    // The "norm" run is the control: with the same key held, it shows that the rig can walk, so
    // the low speed of the other run comes from PlayerState.
    for (const char* state : {"norm", "dead"}) {
        SCOPED_TRACE(state);
        PlayerScene s("pc");
        FPSController::instance->PlayerState = state;
        s.Hold(engine::Key::W, true);
        const float speed = s.MeasureSpeed();
        if (std::string(state) == "dead") EXPECT_LT(speed, 0.05f);
        else EXPECT_GT(speed, 1.f);
    }
}

}  // namespace
}  // namespace game
