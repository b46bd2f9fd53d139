// The grandparents in chapter 1's house: a camera zone calls the grandfather
// from the office monitors and he catches the player; the grandmother opens a
// closed, locked door on her way and it shuts behind her.
#include "../../support/LogCapture.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include "engine/core/Behaviour.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/world/Door.h"
#include "game/world/SwingDoor.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace game::testing {
namespace {

using engine::Vec3;

struct ChapterOne {
    explicit ChapterOne(int mode) {
        VariblesGlobal::GameMode = mode;
        VariblesGlobal::_Device = "desktop";
        loaded = h.LoadScene("game");
        h.Step();
    }
    gametest::GameHarness h;
    engine::Result<void> loaded;
};

TEST(GrandpaInChapterOne, AZoneCallsHimFromTheMonitorsAndHeCatchesThePlayer) {
    ChapterOne c(1);
    ASSERT_TRUE(Loaded(c.loaded));
    c.h.Find("GrandMA")->SetActive(false);  // this is his catch
    engine::GameObject* paObject = c.h.Find("GrandPA");
    ASSERT_NE(paObject, nullptr);
    auto* pa = paObject->GetComponent<HumanPa>();
    ASSERT_TRUE(c.h.StepUntil([&] { return pa->State == GrandfatherBase::kAtPost; }, 60 * 5));
    EXPECT_LT(glm::distance(paObject->transform().position(), c.h.Find("PositionCamera")->transform().position()), 1.5f);
    auto* exitDoor = c.h.Find("doorExit2")->GetComponent<Door>();
    EXPECT_FALSE(exitDoor->enabled()) << "Zone3 and Zone5 keep the exit door shut until they see the player";

    // The player steps into the hall by the front door, in Zone3's view.
    engine::GameObject* player = c.h.Find("FPSController");
    player->transform().SetPosition(Vec3(0.6f, 0.95f, 2.6f));
    c.h.Step(2);
    EXPECT_NE(c.h.Find("IcoCamera"), nullptr);
    EXPECT_EQ(VariblesGlobal::Camera05activate, 1);
    EXPECT_TRUE(exitDoor->enabled());
    EXPECT_EQ(pa->State, GrandfatherBase::kWalk);

    // Out of the office through its door, which opens for him, and on to the player.
    auto* officeDoor = c.h.Find("DoorOffice")->GetComponent<SwingDoor>();
    bool officeOpened = false;
    const bool caught = c.h.StepUntil(
        [&] {
            officeOpened |= officeDoor->Open;
            return VariblesGlobal::_PlayerDeath;
        },
        60 * 20);
    ASSERT_TRUE(caught) << "he stops at " << paObject->transform().position().x << ", "
                        << paObject->transform().position().z;
    EXPECT_TRUE(officeOpened);
    EXPECT_EQ(pa->State, GrandparentBase::kAttack);
    EXPECT_LE(glm::distance(paObject->transform().position(), player->transform().position()), 2.f);

    c.h.StepSeconds(5.2);
    EXPECT_FALSE(VariblesGlobal::_PlayerDeath);
    EXPECT_EQ(VariblesGlobal::Death, 1) << "the skull counter counts his catch";
    EXPECT_LT(glm::distance(player->transform().position(), c.h.Find("SpawnPoint")->transform().position()), 0.5f);
    EXPECT_EQ(pa->State, GrandfatherBase::kWalk);
}

TEST(GrandpaInChapterOne, EveryChapterStartGivesHimTheCarKeyButNotTheRedKey) {
    HumanPa::PA_keycar_State = 1;
    HumanPa::PA_keyRed_State = 1;
    ChapterOne c(1);
    ASSERT_TRUE(Loaded(c.loaded));
    EXPECT_EQ(HumanPa::PA_keycar_State, 0);
    EXPECT_EQ(HumanPa::PA_keyRed_State, 1);
}

TEST(DoorsInChapterOne, OpenForTheGrandmotherOnHerWayAndShutBehindHer) {
    ChapterOne c(0);  // ghost: she walks without minding the player
    ASSERT_TRUE(Loaded(c.loaded));
    c.h.Find("GrandPA")->SetActive(false);
    auto* ma = c.h.Find("GrandMA")->GetComponent<HumanMa>();
    auto* kids = c.h.Find("DoorKids")->GetComponent<Door>();
    ASSERT_FALSE(kids->Open);
    ASSERT_TRUE(kids->Lock);

    // She comes up the stairs and heads into the children's room.
    ma->TeleporteT(Vec3(0.f, 2.9f, 4.f));
    HumanMa::PositionGo = Vec3(-6.2f, 2.9f, 2.5f);
    ma->State = 0;
    ASSERT_TRUE(c.h.StepUntil([&] { return kids->Open; }, 60 * 10)) << "the door stayed shut before her";
    EXPECT_TRUE(kids->Lock) << "it opens for her but stays locked";
    EXPECT_NE(c.h.FindAny("AutoCloseDoorV2"), nullptr);

    ASSERT_TRUE(c.h.StepUntil([&] { return !kids->Open; }, 60 * 10)) << "the door stayed open behind her";
    const Vec3 at = c.h.Find("GrandMA")->transform().position();
    EXPECT_LT(at.x, -2.f) << "she is in the children's room";
    EXPECT_GT(glm::distance(at, kids->transform().position()), 2.f);
    c.h.Step();
    EXPECT_EQ(c.h.FindAny("AutoCloseDoorV2"), nullptr) << "the watcher goes once the door is shut";
}

}  // namespace
}  // namespace game::testing
