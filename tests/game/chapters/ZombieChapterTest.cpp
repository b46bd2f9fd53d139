// The zombie chapter's way out on a small fixture: the fuse box that counts
// what the player carries and refuses empty hands and taps from afar, the gate
// that opens with the last fuse, and the street that wins only with the gate
// open and the player alive, once, with the win window a few seconds later.
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "game/chapters/zombies/FuseBox.h"
#include "game/chapters/zombies/ZombieExit.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/FPSController.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;

constexpr const char* kWinWindow = "E/UI/CanvasWinWindows";
constexpr const char* kPromo = "Promo/Scenes/Game/PromoWin0";

// A bot-chapter player with an empty hand anchor, the HUD, the box with its
// three lamps and the two gate states, and the street behind the gate.
std::string Fixture(float playerZ) {
    return R"({"objects":[
      {"name":"Registry","components":[{"type":"LoadGame0"}]},
      {"template":"UI/HUD"},
      {"name":"FPSController","tag":"Player","position":[0,0.9,)" + std::to_string(playerZ) + R"(],
       "components":[{"type":"CharacterController","height":1.8,"radius":0.35},{"type":"FPSController"}],
       "children":[{"name":"Camera","position":[0,0.7,0],"components":[{"type":"AudioListener"},{"type":"FirstPersonCharacterCamera"}],
                    "children":[{"name":"Hand","components":[{"type":"FPSHand"}]}]}]},
      {"name":"GateShut"},{"name":"GateOpen","active":false},
      {"name":"FuseBox","position":[0,1.3,2],"colliders":[{"shape":"box","size":[0.6,0.8,0.3]}],
       "components":[{"type":"ZombieFuseBox","_Needed":3,"_Lamps":["FuseBox/Lamp1","FuseBox/Lamp2","FuseBox/Lamp3"],
                      "_GateShut":"GateShut","_GateOpen":"GateOpen"}],
       "children":[{"name":"Lamp1"},{"name":"Lamp2"},{"name":"Lamp3"}]},
      {"name":"ExitStreet","position":[0,1,-30],"components":[{"type":"ZombieExit","_FuseBox":"FuseBox","_WindowAfter":6}],
       "colliders":[{"shape":"box","size":[4,2,2],"trigger":true}]}
    ]})";
}

class ZombieChapter : public ::testing::Test {
protected:
    void Load(float playerZ = 0.f) {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(Fixture(playerZ))));
        VG::_Canvas = h.Find("Canvas");
        h.Step();
    }
    ZombieFuseBox& Box() { return *h.Find("FuseBox")->GetComponent<ZombieFuseBox>(); }
    ZombieExit& Exit() { return *h.Find("ExitStreet")->GetComponent<ZombieExit>(); }
    FPSController& Player() { return *FPSController::instance.Get(); }
    engine::GameObject& Hand() { return *h.Find("FPSController/Camera/Hand"); }
    // A fuse in the hand as taking one puts it there: the name and a model under the anchor.
    void HoldFuse() {
        VG::_ItemInHand = "Fuse";
        h.world().CreateObject("FuseModel", &Hand());
    }
    int LitLamps() {
        int lit = 0;
        for (const char* lamp : {"Lamp1", "Lamp2", "Lamp3"}) lit += h.FindAny(lamp)->activeSelf() ? 1 : 0;
        return lit;
    }
    bool GateOpen() { return h.FindAny("GateOpen")->activeSelf() && !h.FindAny("GateShut")->activeSelf(); }
    void Tap() {
        Box().OnPointerDown();
        Box().OnPointerUp();
        h.Step();
    }
    gametest::GameHarness h;
};

TEST_F(ZombieChapter, TheBoxStartsDarkAndATapWithNothingCarriedFitsNothing) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(LitLamps(), 0);
    Tap();
    EXPECT_EQ(Box()._Fitted, 0);
    EXPECT_FALSE(GateOpen());
    EXPECT_NE(h.FindAny("infobox"), nullptr) << "an empty-handed tap says the items must be carried";
}

TEST_F(ZombieChapter, TheFuseInTheHandIsFittedAndTheHandEmptied) {
    ASSERT_NO_FATAL_FAILURE(Load());
    HoldFuse();
    Tap();
    EXPECT_EQ(Box()._Fitted, 1);
    EXPECT_EQ(LitLamps(), 1);
    EXPECT_EQ(VG::_ItemInHand, "");
    EXPECT_EQ(Hand().transform().childCount(), 0u);
    EXPECT_FALSE(GateOpen());
}

TEST_F(ZombieChapter, AnotherItemInTheHandIsNoFuse) {
    ASSERT_NO_FATAL_FAILURE(Load());
    VG::_ItemInHand = "Wrench";
    Tap();
    EXPECT_EQ(Box()._Fitted, 0);
    EXPECT_EQ(VG::_ItemInHand, "Wrench");
}

TEST_F(ZombieChapter, ATapFromOutOfReachDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Load(-3.f));  // 5 m from the box
    HoldFuse();
    Tap();
    EXPECT_EQ(Box()._Fitted, 0);
    EXPECT_EQ(VG::_ItemInHand, "Fuse");
}

TEST_F(ZombieChapter, TheLastFuseOpensTheGate) {
    ASSERT_NO_FATAL_FAILURE(Load());
    for (int fuse = 1; fuse <= 3; ++fuse) {
        EXPECT_FALSE(GateOpen()) << "before fuse " << fuse;
        HoldFuse();
        Tap();
    }
    EXPECT_TRUE(Box().Complete());
    EXPECT_EQ(LitLamps(), 3);
    EXPECT_TRUE(GateOpen());
    // A full box takes no more.
    HoldFuse();
    Tap();
    EXPECT_EQ(Box()._Fitted, 3);
    EXPECT_EQ(VG::_ItemInHand, "Fuse");
}

TEST_F(ZombieChapter, TheStreetRefusesWhileTheBoxLacksFuses) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_FALSE(Exit()._Win());
    EXPECT_EQ(Player().PlayerState, "norm");
    EXPECT_EQ(h.CreatedCount(kPromo), 0u);
}

TEST_F(ZombieChapter, TheStreetRefusesADeadPlayer) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Box()._Fitted = 3;
    Player().PlayerState = "dead";
    EXPECT_FALSE(Exit()._Win());
    EXPECT_EQ(Player().PlayerState, "dead");
}

TEST_F(ZombieChapter, TheStreetWinsOnceAndTheWindowFollowsTheCutScene) {
    ASSERT_NO_FATAL_FAILURE(Load());
    Box()._Fitted = 3;
    ASSERT_TRUE(Exit()._Win());
    EXPECT_EQ(Player().PlayerState, "win");
    EXPECT_FALSE(h.FindAny("Canvas")->activeSelf()) << "the HUD goes for the cut-scene";
    EXPECT_FALSE(Player()._AudioListener->enabled()) << "the cut-scene listens with its own camera";
    EXPECT_EQ(h.CreatedCount(kPromo), 1u);
    EXPECT_EQ(h.CreatedCount("E/UI/CanvasBlackWhite"), 1u);
    h.StepSeconds(5.5);
    EXPECT_EQ(h.CreatedCount(kWinWindow), 0u);
    EXPECT_FALSE(Exit()._Win()) << "a second entry plays nothing again";
    h.StepSeconds(1.0);
    EXPECT_EQ(h.CreatedCount(kWinWindow), 1u);
    EXPECT_EQ(h.CreatedCount(kPromo), 1u);
}

}  // namespace
}  // namespace game
