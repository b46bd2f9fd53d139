// Chapter 1's finale in both endings, as the escape routes leave game1_Final:
// what each ending keeps of the yard, how it reaches its panel, and the way
// back to the menu.
#include "engine/core/Primitives.h"
#include "engine/core/World.h"
#include "game/chapters/final/FinaleCutScenes.h"
#include "game/core/VariblesGlobal.h"
#include "game/results/WinPanels.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct Ending {
    int game1Final;
    const char* name;
    const char* kept;      // objects this ending keeps
    const char* removed;   // and those it takes away
    const char* panel;     // the panel with its MAIN MENU button
    double panelBy;        // seconds
};

class Finale : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        VariblesGlobal::game1_Final = GetParam().game1Final;
        ASSERT_TRUE(Loaded(h.LoadScene("final")));
        h.Step();
    }
    engine::GameObject* Any(const std::string& name) const { return h.FindAny(name); }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = h.FindAny(path);
        return go && go->activeInHierarchy();
    }
    gametest::GameHarness h;
};

TEST_P(Finale, KeepsItsOwnHalfOfTheYard) {
    EXPECT_NE(Any(GetParam().kept), nullptr);
    EXPECT_EQ(Any(GetParam().removed), nullptr);
}

TEST_P(Finale, ShowsNoPanelBeforeArrivingThenItsOwnOnly) {
    h.StepSeconds(2.0);
    for (const char* panel : {"Panel", "Panel2", "Panel3"}) EXPECT_FALSE(Shown(panel)) << panel;
    h.StepSeconds(GetParam().panelBy - 2.0);
    EXPECT_TRUE(Shown(GetParam().panel));
    const char* other = std::string(GetParam().panel) == "Panel2" ? "Panel3" : "Panel2";
    EXPECT_FALSE(Shown(other));
}

TEST_P(Finale, MainMenuButtonGoesBackToTheMenu) {
    h.StepSeconds(GetParam().panelBy);
    engine::GameObject* panel = h.FindAny(GetParam().panel);
    ASSERT_NE(panel, nullptr);
    FinishPanel* results = panel->GetComponent<CanvasFinish3>();
    if (!results) results = panel->GetComponent<FinishUi>();
    ASSERT_NE(results, nullptr);
    results->ButtonMainMenu();
    h.StepSeconds(0.5);
    EXPECT_EQ(h.world().activeSceneName(), "main");
}

INSTANTIATE_TEST_SUITE_P(Endings, Finale,
                         ::testing::Values(Ending{0, "car", "bmwx5", "GM_CAR", "Panel2", 11.0},
                                           Ending{1, "door", "GM_CAR", "bmwx5", "Panel3", 16.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The car's doors still stand in the door ending, but no longer stop anyone;
// the walk out takes them away as the camera swings back to the house.
TEST(FinaleDoorEnding, TheWayOutOpensForTheWalk) {
    VariblesGlobal::game1_Final = 1;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("final")));
    h.Step(2);
    engine::GameObject* door = h.Find("door1");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetComponent<engine::Collider>(), nullptr);
    h.StepSeconds(8.0);
    EXPECT_EQ(h.Find("door1"), nullptr);
    h.StepSeconds(3.0);
    engine::GameObject* walker = h.FindAny("Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_GT(walker->transform().position().z, 4.f);  // through the front gate
}

// The getaway camera looks back at the house, then swings round and settles
// facing down the road (yaw 90).
TEST(FinaleCarEnding, CameraEndsFacingTheRoad) {
    VariblesGlobal::game1_Final = 0;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("final")));
    engine::GameObject* camera = h.FindAny("CameraFinish");
    ASSERT_NE(camera, nullptr);
    const float startYaw = camera->transform().localEulerAngles().y;
    h.StepSeconds(2.5);
    EXPECT_FLOAT_EQ(camera->transform().localEulerAngles().y, startYaw);  // still looking back
    h.StepSeconds(12.0);
    EXPECT_NEAR(camera->transform().localEulerAngles().y, 90.f, 2.f);
}

}  // namespace
}  // namespace game
