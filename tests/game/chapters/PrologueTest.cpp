// The prologue from its first frame: the opening camera hands over to the
// player inside the gate, the grandmother's walk locks and releases the front
// doors, and walking into the kitchen plays the win through to the menu.
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Text.h"
#include "game/chapters/game0/Prologue.h"
#include "game/core/VariblesGlobal.h"
#include "game/results/WinPanels.h"
#include "game/world/Door.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Stepping this long takes the scene past the opening, to where the camera, the boy and the
// blocking panel are gone. The other tests use it to start from the handover.
constexpr double kIntroSeconds = 8.0;

class Prologue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Loaded(h.LoadScene("game0"))); }

    // Moves a character at once and keeps it there. An agent is warped and stopped, or it would go
    // on walking its route. A CharacterController is switched off while the transform is set, so
    // that it cannot interfere with the jump, and then on again.
    void Place(const char* name, const engine::Vec3& at) {
        engine::GameObject* go = h.Find(name);
        ASSERT_NE(go, nullptr) << name;
        if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) {
            agent->Warp(at);
            agent->isStopped = true;
        }
        auto* body = go->GetComponent<engine::CharacterController>();
        if (body) body->SetEnabled(false);
        go->transform().SetPosition(at);
        if (body) body->SetEnabled(true);
    }
    Door* DoorNamed(const char* path) {
        engine::GameObject* go = h.Find(path);
        return go ? go->GetComponent<Door>() : nullptr;
    }
    // False both for an object that is switched off and for one that does not exist, so a negative
    // check here does not show that the object is in the scene.
    bool Shown(const char* name) {
        engine::GameObject* go = h.FindAny(name);
        return go && go->activeInHierarchy();
    }
    gametest::GameHarness h;
};

TEST_F(Prologue, OpeningCameraMeetsTheGrandparentsThenHandsOverAtTheGate) {
    h.Step();
    EXPECT_FALSE(Shown("GrandMA"));
    EXPECT_FALSE(Shown("GrandPA"));
    EXPECT_TRUE(Shown("PanelBlock"));
    h.StepSeconds(4.0);
    EXPECT_TRUE(Shown("GrandMA"));
    EXPECT_TRUE(Shown("GrandPA"));
    // Four seconds have already been stepped, so this brings the total to the eight of the whole
    // opening.
    h.StepSeconds(kIntroSeconds - 4.0);
    EXPECT_EQ(h.FindAny("CameraBegin"), nullptr);
    EXPECT_EQ(h.FindAny("Boy"), nullptr);
    EXPECT_EQ(h.FindAny("PanelBlock"), nullptr);
    const engine::Vec3 player = h.Find("FPSController")->transform().position();
    EXPECT_NEAR(player.x, 1.5f, 0.2f);
    EXPECT_NEAR(player.z, -17.f, 0.2f);
}

TEST_F(Prologue, GrandmotherLocksTheFrontDoorsBehindHerAndLetsHerselfOut) {
    h.StepSeconds(kIntroSeconds);
    Door* left = DoorNamed("FrontDoors/FrontDoorLeft");
    Door* right = DoorNamed("FrontDoors/FrontDoorRight");
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(Shown("Zamok"));

    Place("GrandMA", {0.f, 0.f, 2.2f});  // the hall
    h.Step(5);
    // While she is in the hall both leaves must be shut and locked, with _IgnoreBot set. Moving
    // her to the living room clears _IgnoreBot and hides Zamok, but Lock stays on.
    for (Door* door : {left, right}) {
        EXPECT_FALSE(door->Open);
        EXPECT_TRUE(door->Lock);
        EXPECT_EQ(door->LockNameKey, "None");
        EXPECT_TRUE(door->_IgnoreBot);
    }
    EXPECT_TRUE(Shown("Zamok"));

    Place("GrandMA", {-4.f, 0.f, 4.f});  // the living room
    h.Step(5);
    for (Door* door : {left, right}) {
        EXPECT_FALSE(door->_IgnoreBot);
        EXPECT_TRUE(door->Lock);  // still shut to the player's hand
    }
    EXPECT_FALSE(Shown("Zamok"));
    EXPECT_EQ(h.Find("G0_TriggerOpenDoor")->GetComponent<G0_TriggerOpenDoor>()->_State, 1);
}

TEST_F(Prologue, WalkingIntoTheKitchenPlaysTheWinAndItsPanelGoesToTheMenu) {
    h.StepSeconds(kIntroSeconds);
    // Out of the grandmother's way, so nothing but the win can happen.
    Place("GrandMA", {-15.f, 0.f, 11.f});
    EXPECT_FALSE(Shown("CameraWin"));
    // Only the player is moved here. That the grandmother disappears too, although she was parked
    // far away, shows that the win itself clears the stage.
    Place("FPSController", {4.f, 1.f, 4.f});
    h.Step(3);
    EXPECT_TRUE(Shown("CameraWin"));
    EXPECT_TRUE(Shown("MusicFinal"));
    EXPECT_FALSE(Shown("FPSController"));
    EXPECT_FALSE(Shown("GrandMA"));

    // The two waits bracket the win panel: it must be missing after about 4.6 seconds, when the
    // bodies and both sounds are already there, and present once 1.2 more have passed.
    h.StepSeconds(4.6);
    EXPECT_TRUE(Shown("GrannyWin"));
    EXPECT_TRUE(Shown("BloodWin"));
    EXPECT_EQ(h.CreatedCount("sound/kickSound"), 1u);
    EXPECT_EQ(h.CreatedCount("soundHuman/SoundGrannyLaught2"), 1u);
    EXPECT_EQ(h.CreatedCount("UI/PanelWin"), 0u);
    h.StepSeconds(1.2);
    ASSERT_EQ(h.CreatedCount("UI/PanelWin"), 1u);

    engine::GameObject* panel = h.Find("Canvas/PanelWin");
    ASSERT_NE(panel, nullptr);
    // The handler is called directly, so this covers what the panel does when asked for the menu
    // and not the click on its button.
    panel->GetComponent<PanelWin>()->_MainMenu();
    h.StepSeconds(0.5);
    EXPECT_EQ(h.world().activeSceneName(), "main");
}

}  // namespace
}  // namespace game
