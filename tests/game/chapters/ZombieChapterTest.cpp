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
#include "game/items/backpack/BackpackManager.h"
#include "tests/game/player/hud/BotKitScene.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;

constexpr const char* kWinWindow = "E/UI/CanvasWinWindows";
constexpr const char* kPromo = "Promo/Scenes/Game/PromoWin0";

// The bot kit (player, HUD, backpack switched on) at the origin, the box 2 m
// ahead with its three lamps and the two gate states, the street far behind.
std::string Level(float boxZ) {
    return R"(,
      {"name":"Backpack","components":[{"type":"ZombieBackpackAtStart"}]},
      {"name":"GateShut"},{"name":"GateOpen","active":false},
      {"name":"FuseBox","position":[0,1.3,)" + std::to_string(boxZ) + R"(],"colliders":[{"shape":"box","size":[0.6,0.8,0.3]}],
       "components":[{"type":"ZombieFuseBox","_Needed":3,"_Lamps":["FuseBox/Lamp1","FuseBox/Lamp2","FuseBox/Lamp3"],
                      "_GateShut":"GateShut","_GateOpen":"GateOpen"}],
       "children":[{"name":"Lamp1"},{"name":"Lamp2"},{"name":"Lamp3"}]},
      {"name":"ExitStreet","position":[0,1,-30],"components":[{"type":"ZombieExit","_FuseBox":"FuseBox","_WindowAfter":6}],
       "colliders":[{"shape":"box","size":[4,2,2],"trigger":true}]})";
}

class ZombieChapter : public gametest::BotKitScene {
protected:
    void Load(float boxZ = 2.f) {
        ASSERT_NO_FATAL_FAILURE(BotKitScene::Load("desktop", Level(boxZ)));
        h_->Step();
    }
    gametest::GameHarness& h() { return *h_; }
    ZombieFuseBox& Box() { return *h().Find("FuseBox")->GetComponent<ZombieFuseBox>(); }
    ZombieExit& Exit() { return *h().Find("ExitStreet")->GetComponent<ZombieExit>(); }
    BackpackManager& Backpack() { return *BackpackManager::instance.Get(); }
    engine::GameObject& Hand() { return Player().FPSHand->gameObject(); }
    // A fuse in the hand as taking one puts it there: the name and a model under the anchor.
    void HoldFuse() {
        VG::_ItemInHand = "Fuse";
        h().world().CreateObject("FuseModel", &Hand());
    }
    int LitLamps() {
        int lit = 0;
        for (const char* lamp : {"Lamp1", "Lamp2", "Lamp3"}) lit += h().FindAny(lamp)->activeSelf() ? 1 : 0;
        return lit;
    }
    bool GateOpen() { return h().FindAny("GateOpen")->activeSelf() && !h().FindAny("GateShut")->activeSelf(); }
    void Tap() {
        Box().OnPointerDown();
        Box().OnPointerUp();
        h().Step();
    }
};

TEST_F(ZombieChapter, ThePlayerStartsWithTheBackpack) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_NE(BackpackManager::instance.Get(), nullptr);
    EXPECT_TRUE(Shown("IcoBackPack"));
}

TEST_F(ZombieChapter, TheBoxStartsDarkAndATapWithNothingCarriedFitsNothing) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(LitLamps(), 0);
    Tap();
    EXPECT_EQ(Box()._Fitted, 0);
    EXPECT_FALSE(GateOpen());
    EXPECT_NE(h().FindAny("infobox"), nullptr) << "an empty-handed tap says the items must be carried";
}

TEST_F(ZombieChapter, TheFuseInTheHandIsFittedAndTheHandEmptied) {
    ASSERT_NO_FATAL_FAILURE(Load());
    HoldFuse();
    Tap();
    EXPECT_EQ(Box()._Fitted, 1);
    EXPECT_EQ(LitLamps(), 1);
    EXPECT_EQ(VG::_ItemInHand, "");
    h().Step();  // the model goes at the end of the frame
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
    ASSERT_NO_FATAL_FAILURE(Load(5.f));
    HoldFuse();
    Tap();
    EXPECT_EQ(Box()._Fitted, 0);
    EXPECT_EQ(VG::_ItemInHand, "Fuse");
}

TEST_F(ZombieChapter, TheHandsFuseAndTheBackpacksGoInAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Load());
    HoldFuse();
    ASSERT_TRUE(Backpack().AddItem("Fuse", 2));
    ASSERT_TRUE(Backpack().AddItem("Wrench", 1));
    Tap();
    EXPECT_TRUE(Box().Complete());
    EXPECT_TRUE(GateOpen());
    EXPECT_EQ(VG::_ItemInHand, "");
    EXPECT_EQ(Backpack().GetItemCount("Fuse"), 0);
    EXPECT_EQ(Backpack().GetItemCount("Wrench"), 1) << "what is no fuse stays in the backpack";
}

TEST_F(ZombieChapter, TheBoxTakesOnlyWhatItStillLacks) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(Backpack().AddItem("Fuse", 1));
    Tap();
    EXPECT_EQ(Box()._Fitted, 1);
    EXPECT_EQ(LitLamps(), 1);
    EXPECT_FALSE(GateOpen());
    // Two missing, three carried: the hand's goes first, one stays in the backpack.
    HoldFuse();
    ASSERT_TRUE(Backpack().AddItem("Fuse", 2));
    Tap();
    EXPECT_TRUE(Box().Complete());
    EXPECT_EQ(VG::_ItemInHand, "");
    EXPECT_EQ(Backpack().GetItemCount("Fuse"), 1);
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
    EXPECT_EQ(h().CreatedCount(kPromo), 0u);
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
    EXPECT_FALSE(h().FindAny("Canvas")->activeSelf()) << "the HUD goes for the cut-scene";
    EXPECT_FALSE(Player()._AudioListener->enabled()) << "the cut-scene listens with its own camera";
    EXPECT_EQ(h().CreatedCount(kPromo), 1u);
    EXPECT_EQ(h().CreatedCount("E/UI/CanvasBlackWhite"), 1u);
    h().StepSeconds(5.5);
    EXPECT_EQ(h().CreatedCount(kWinWindow), 0u);
    EXPECT_FALSE(Exit()._Win()) << "a second entry plays nothing again";
    h().StepSeconds(1.0);
    EXPECT_EQ(h().CreatedCount(kWinWindow), 1u);
    EXPECT_EQ(h().CreatedCount(kPromo), 1u);
}

}  // namespace
}  // namespace game
