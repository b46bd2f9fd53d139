// Chapter 2's scene as the player meets it: the hole in the bridge's deck drops
// a player into the river, which washes them back to the children's room, and
// the board laid over it carries them across.
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class ChapterTwoScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadScene("game2")));
        h.Step();
        VariblesGlobal::_SkipPromo = 1;  // the opening flight skipped
        h.Step(2);
    }
    // Stands the player at a point, as the climb and the respawn do.
    void PutPlayer(const engine::Vec3& at) {
        engine::GameObject* body = h.Find("FPSController");
        ASSERT_NE(body, nullptr);
        auto* character = body->GetComponent<engine::CharacterController>();
        character->SetEnabled(false);
        body->transform().SetPosition(at);
        character->SetEnabled(true);
    }
    engine::Vec3 Player() const { return h.Find("FPSController")->transform().position(); }
    gametest::GameHarness h;
};

TEST_F(ChapterTwoScene, TheHoleInTheBridgeDropsThePlayerIntoTheRiverAndBackToTheStart) {
    const engine::Vec3 spawn = h.Find("SpawnPoint")->transform().position();
    PutPlayer(h.Find("BridgeHole")->transform().position() + engine::Vec3(0.f, 1.2f, 0.f));
    ASSERT_TRUE(h.StepUntil([&] { return engine::Distance(Player(), spawn) < 0.5f; }, 3 * 60));
    h.Step(30);
    EXPECT_GT(Player().y, 3.f) << "the player stays upstairs in the children's room";
}

TEST_F(ChapterTwoScene, TheLaidBoardCarriesThePlayerOverTheHole) {
    engine::GameObject* board = h.FindAny("set_wood");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->activeInHierarchy()) << "hidden until it is laid";
    board->SetActive(true);
    PutPlayer(board->transform().position() + engine::Vec3(0.f, 1.f, 0.f));
    h.Step(60);
    EXPECT_NEAR(Player().y, 0.9f, 0.15f);
    EXPECT_NEAR(Player().z, board->transform().position().z, 0.3f);
}

}  // namespace
}  // namespace game
