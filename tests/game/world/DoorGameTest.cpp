// The chapter doors held shut by a live cable until the chapter's flag is set.
#include "engine/data/Resources.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/DoorGame.h"
#include "DoorScene.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <ostream>

namespace game {
namespace {

using doortest::Bot;
using doortest::Click;
using doortest::DoorTest;
using doortest::MoveBot;
using doortest::Player;
using doortest::Scene;

// Flag and hint are pointers because the parameters are built before the tests run. The test
// assigns the hint's text later, and reading through the pointer picks up that value.
struct CableCase {
    const char* name;
    const char* type;
    int* flag;
    const std::string* hint;  // the popup text a live door shows, or none
};
// GoogleTest finds this by argument type and prints the door's name in place of the struct's raw
// bytes.
void PrintTo(const CableCase& c, std::ostream* os) { *os << c.name; }

class CableDoorTest : public DoorTest, public ::testing::WithParamInterface<CableCase> {
protected:
    // Door has a trigger box two metres wide for the bot to enter. Ajar is far off at z = -20 and
    // marked open in the scene, to check the starting pose.
    void LoadDoors(engine::Harness& h, float playerDistance) {
        const std::string type = GetParam().type;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
            {Player(playerDistance), Bot(),
             R"({"name": "Door", "colliders": [{"shape": "box", "trigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}],
                 "components": [{"type": ")" + type + R"(", "Angle": 90}]})",
             R"({"name": "Ajar", "position": [0, 0, -20], "rotation": [0, 30, 0],
                 "components": [{"type": ")" + type + R"(", "Angle": 90, "Open": true}]})"}))));
        h.Step();
    }
    CableDoor& DoorIn(engine::Harness& h) { return *h.Find("Door")->GetComponent<CableDoor>(); }
};

TEST_P(CableDoorTest, RattlesFromAnywhereUntilTheCableIsCutThenOpensInReach) {
    const CableCase& c = GetParam();
    VariblesGlobalText::Text50 = "Try to deenergize the door.\n You need to follow the wires.";
    *c.flag = 1;  // left over from an earlier run of the chapter
    gametest::GameHarness h;
    LoadDoors(h, 10.f);
    // Loading the doors has to clear the leftover 1, or the door would already count as cut.
    EXPECT_EQ(*c.flag, 0);
    CableDoor& door = DoorIn(h);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // Cleared on each pass, so a hint found afterwards was written by this click and not by
        // the previous one.
        VariblesGlobal::infoboxText.clear();
        Click(h, door);
        EXPECT_FALSE(door.Open);
        EXPECT_EQ(h.CreatedCount("Sound/doorClose"), static_cast<size_t>(attempt));
        EXPECT_EQ(VariblesGlobal::infoboxText, c.hint ? *c.hint : "") << "attempt " << attempt;
    }
    // The hint is shown anew each time, not only while none is on screen.
    if (c.hint && h.world().resources().Exists("UI/infobox")) {
        EXPECT_EQ(h.CreatedCount("UI/infobox"), 2u);
    }

    *c.flag = 1;
    // Once the flag is set, distance matters: from 10 m the click neither opens the door nor
    // rattles it, and the count stays at 2.
    Click(h, door);  // cut, but 10 m away
    EXPECT_FALSE(door.Open);
    EXPECT_EQ(h.CreatedCount("Sound/doorClose"), 2u);
    h.Find("FPSController")->transform().SetPosition({0, 0, 3});
    Click(h, door);
    EXPECT_TRUE(door.Open);
    doortest::ExpectLocalAngles(h.Find("Door")->transform(), {0, 90, 0});
}

TEST_P(CableDoorTest, StartsInTheScenePoseAndLetsAdversariesThroughWithoutAWatcher) {
    gametest::GameHarness h;
    LoadDoors(h, 10.f);
    // The scene's 30 degrees plus Angle 90 give 120, so a door marked open is turned at the start
    // without a click.
    doortest::ExpectLocalAngles(h.Find("Ajar")->transform(), {0, 120, 0});
    // The flag has not been set in this test, yet the bot gets through a door that would only
    // rattle for the player.
    MoveBot(h, {0, 1, 0});
    EXPECT_TRUE(DoorIn(h).Open);
    // Leaving the trigger and entering it again would expose a door that toggles on each entry.
    MoveBot(h, {0, 1, -10});
    MoveBot(h, {0, 1, 0});
    EXPECT_TRUE(DoorIn(h).Open);  // a bot never closes it
    EXPECT_EQ(h.CreatedCount("Other/AutoCloseDoorV2"), 0u);
}

// DoorGame1 has no hint, so its test expects the popup text to stay empty. The lambda turns each
// name into part of the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Chapters, CableDoorTest,
                         ::testing::Values(CableCase{"DoorGame1", "DoorGame1", &VariblesGlobal::game1_OpenDoor, nullptr},
                                           CableCase{"DoorGame2", "DoorGame2", &VariblesGlobal::game2_OpenDoor,
                                                     &VariblesGlobalText::Text50}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
