// The bot chapters' cut-scene cameras: the end shots leave out the player and
// the enemies and silence the player's ears; their events fade, open the
// windows and raise "PromoEnd".
#include "tests/game/player/hud/BotKitScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Layers.h"
#include "game/chapters/promo/PromoCameras.h"
#include "game/core/EventManager.h"

namespace game {
namespace {

using gametest::BotKitScene;
using PromoCameras = BotKitScene;

// Reads the listener through FPSController::instance at the time of the call. The tests below load
// several scenes in turn, so a pointer kept from an earlier pass would belong to the scene before;
// a kit scene must be loaded first.
engine::AudioListener* PlayerEars() { return FPSController::instance->_AudioListener.Get(); }

TEST_F(PromoCameras, EndCamerasLeaveOutThePlayerAndTheEnemiesAndSilenceThePlayer) {
    for (const char* type : {"PromoBadCamera", "PromoWinCamera"}) {
        SCOPED_TRACE(type);
        // The fragment opens with a comma because it continues the kit's own list of objects. The
        // type under test is spliced in, so both end cameras go through the same checks.
        Load("mobile", std::string(R"(, {"name": "Shot", "components": [{"type": "Camera", "depth": 5}, {"type": ")") +
                           type + R"("}]})");
        const engine::Camera& shot = *h_->Find("Shot")->GetComponent<engine::Camera>();
        EXPECT_FALSE(shot.DrawsLayer(engine::Layers::NameToLayer("FPS")));
        EXPECT_FALSE(shot.DrawsLayer(engine::Layers::NameToLayer("Enemy")));
        // Guards against a camera that draws nothing, which would pass the two checks above just
        // as well.
        EXPECT_TRUE(shot.DrawsLayer(engine::Layers::NameToLayer("Default")));
        ASSERT_NE(PlayerEars(), nullptr);
        EXPECT_FALSE(PlayerEars()->enabled());
        const engine::Camera& eye = *h_->Find("FirstPersonCharacter")->GetComponent<engine::Camera>();
        EXPECT_TRUE(eye.DrawsLayer(engine::Layers::NameToLayer("FPS"))) << "the player's own camera is untouched";
    }
}

TEST_F(PromoCameras, TheBadEndOpensItsWindowAndHidesWhatItWasGiven) {
    Load("mobile", R"(, {"name": "Zombie", "mesh": {"shape": "capsule"}},
        {"name": "Shot", "components": [{"type": "Camera"}, {"type": "PromoBadCamera", "_DestroyObjects": ["Zombie"]}]})");
    // The shot's events are called by hand here, so the test depends on no animation timing.
    auto& shot = *h_->Find("Shot")->GetComponent<PromoBadCamera>();
    shot._ShowBlackWhite();
    EXPECT_EQ(h_->CreatedCount("E/UI/CanvasBlackWhite"), 1u);
    shot._ShowBadWindows();
    EXPECT_EQ(h_->CreatedCount("E/UI/CanvasBadWindows"), 1u);
    // No frame is stepped after _ShowBadWindows, so the listed object must be out of Find's reach
    // by the time that call returns.
    EXPECT_EQ(h_->Find("Zombie"), nullptr);
    EXPECT_NE(h_->Find("PanelDeath"), nullptr) << "the game-over panel with its way back to the menu";
}

TEST_F(PromoCameras, TheWinShotOpensTheWinWindow) {
    Load("mobile", R"(, {"name": "Shot", "components": [{"type": "Camera"}, {"type": "PromoWinCamera"}]})");
    h_->Find("Shot")->GetComponent<PromoWinCamera>()->_ShowWinWindows();
    EXPECT_EQ(h_->CreatedCount("E/UI/CanvasWinWindows"), 1u);
}

int promoEnds = 0;
// A plain function cannot capture a local, so its count lives in promoEnds at namespace scope.
void CountPromoEnd() { ++promoEnds; }

TEST_F(PromoCameras, TheStartCameraRaisesPromoEndAndLeavesTheViewAlone) {
    Load("mobile", R"(, {"name": "Shot", "components": [{"type": "Camera"}, {"type": "PromoStartCamera"}]})");
    // The counter lives as long as the process, so it is zeroed before the handler is subscribed.
    promoEnds = 0;
    EventManager::Subscribe(GameEvents::PromoEnd, CountPromoEnd);
    h_->Find("Shot")->GetComponent<PromoStartCamera>()->TriggerEventPromoEnd();
    EXPECT_EQ(promoEnds, 1);
    EXPECT_TRUE(h_->Find("Shot")->GetComponent<engine::Camera>()->hiddenLayers.empty());
    EXPECT_TRUE(PlayerEars()->enabled());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The shipped shots, played through: each bad end fades and opens the
// game-over window with the staged pair put away; the toilet's win only fades.
TEST_F(PromoCameras, TheShippedShotsEndAsTheyShould) {
    // The seconds are how long each shot runs before its results are counted; badWindow picks
    // which results are expected.
    const struct {
        const char* shot;
        double seconds;
        bool badWindow;
    } cases[] = {{"Promo/Scenes/Game0/BadPromo0", 5.5, true},
                 {"Promo/Scenes/Game0/BadPromo1", 5.5, true},
                 {"Promo/Scenes/Toilet/PromoWin0", 17.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        Load("mobile", std::string(R"(, {"template": ")") + c.shot + R"(", "position": [2, 0, 2]})");
        // Checked before any further time passes: the ears must be off from the start of the shot,
        // not from one of its later events.
        EXPECT_FALSE(PlayerEars()->enabled());
        // Nothing is called by hand here, so the fade and the window have to come from the shot's
        // own playback.
        h_->StepSeconds(c.seconds);
        EXPECT_EQ(h_->CreatedCount("E/UI/CanvasBlackWhite"), 1u);
        EXPECT_EQ(h_->CreatedCount("E/UI/CanvasBadWindows"), c.badWindow ? 1u : 0u);
        EXPECT_EQ(h_->CreatedCount("E/UI/CanvasWinWindows"), 0u) << "the toilet's win trigger opens that one";
        if (c.badWindow) {
            EXPECT_EQ(h_->Find("ZombieGrandpa"), nullptr);
            EXPECT_EQ(h_->Find("ZombieGranny"), nullptr);
            // Shows that the clean-up is selective: the staged pair goes while the fallen player
            // stays in view.
            EXPECT_NE(h_->Find("FallenPlayer"), nullptr);
        }
    }
}

}  // namespace
}  // namespace game
