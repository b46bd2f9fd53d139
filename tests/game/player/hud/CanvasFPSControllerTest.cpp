// The bot chapters' HUD on the kit: what it shows at the start, how cut-scenes
// hide and give back the controls, the backpack's switch, the hand and drop
// buttons, and the lives counter.
#include "BotKitScene.h"

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/ui/UiActions.h"
#include "game/core/EventManager.h"

namespace game {
namespace {

using gametest::BotKitScene;
using BotHud = BotKitScene;

TEST_F(BotHud, StartsWithTheCrossAndLivesAndWithoutBackpackHandOrDrop) {
    // The count is set before Load because Load builds the scene and runs one frame, so the label
    // is already written when the checks begin.
    VariblesGlobal::_Lifes = 3;
    Load();
    EXPECT_TRUE(Shown("Target"));
    EXPECT_TRUE(Shown("LifesGo"));
    EXPECT_EQ(h_->FindAny("TextLifes")->GetComponent<engine::Text>()->text, "3");
    EXPECT_FALSE(Shown("IcoBackPack"));
    EXPECT_FALSE(Shown("IcoHand"));
    EXPECT_FALSE(hud_->isShowhand);
    EXPECT_FALSE(Shown("IcoDrop"));
    EXPECT_TRUE(Shown("MoveJoystick")) << "the phone's sticks";
    EXPECT_EQ(BackpackManager::instance.Get(), nullptr) << "no backpack until the chapter gives one";
    EXPECT_EQ(VariblesGlobal::_Canvas.Get(), h_->Find("Canvas")) << "popups and the bots' panels go on the HUD";
}

TEST_F(BotHud, EveryChangeOfLivesIsShown) {
    VariblesGlobal::_Lifes = 3;
    Load();
    // Assigning the static does not go through the event. No frame is stepped after TriggerEvent,
    // so the label has to be rewritten inside that call.
    VariblesGlobal::_Lifes = 2;
    EventManager::TriggerEvent(GameEvents::ChangeLifes);
    EXPECT_EQ(h_->FindAny("TextLifes")->GetComponent<engine::Text>()->text, "2");
}

TEST_F(BotHud, HidingTakesEveryControlAwayAndShowingGivesThemBack) {
    Load();
    // The drop button is hidden at the start. It is shown first so that finding it hidden below is
    // the work of hideControll.
    hud_->_ShowDrop();
    hud_->hideControll();
    for (const char* name : {"MoveJoystick", "TouchField", "Target", "icoDownUp", "LifesGo", "IcoSetup", "IcoDrop"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_TRUE(hud_->_StateHide);
    hud_->showControll();
    // IcoDrop is left out here, so this test does not settle whether the drop button returns with
    // the controls.
    for (const char* name : {"MoveJoystick", "TouchField", "Target", "icoDownUp", "LifesGo", "IcoSetup"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(hud_->_StateHide);
}

// The backpack comes back with the controls only once the chapter switched it on.
TEST_F(BotHud, ShowingTheControlsBringsTheBackpackOnlyOnceItIsSwitchedOn) {
    for (bool switchedOn : {false, true}) {
        SCOPED_TRACE(switchedOn ? "switched on" : "never switched on");
        // A new scene for each pass keeps a backpack switched on in one from showing up in the
        // other.
        Load();
        if (switchedOn) hud_->_ShowBackPackIco();
        hud_->hideControll();
        EXPECT_FALSE(Shown("IcoBackPack"));
        hud_->showControll();
        EXPECT_EQ(Shown("IcoBackPack"), switchedOn);
        EXPECT_EQ(BackpackManager::instance.Get() != nullptr, switchedOn);
    }
}

TEST_F(BotHud, TheHandButtonWaitsForTheControlsAndANewCall) {
    Load();
    hud_->_ShowHand();
    EXPECT_TRUE(Shown("IcoHand"));
    hud_->hideControll();
    EXPECT_FALSE(Shown("IcoHand"));
    // This call comes while the controls are hidden and is dropped, not remembered: after
    // showControll the hand stays hidden until _ShowHand is called again.
    hud_->_ShowHand();
    EXPECT_FALSE(Shown("IcoHand")) << "not while the controls are hidden";
    hud_->showControll();
    EXPECT_FALSE(Shown("IcoHand")) << "showing the controls does not bring it back by itself";
    hud_->_ShowHand();
    EXPECT_TRUE(Shown("IcoHand"));
    hud_->_HideHand();
    EXPECT_FALSE(Shown("IcoHand"));
    EXPECT_FALSE(hud_->isShowhand);
}

// The drop button only makes its sound for a player standing free.
TEST_F(BotHud, DropSoundsOnlyWhileThePlayerIsFree) {
    const struct {
        const char* state;
        size_t sounds;
    } cases[] = {{"norm", 1}, {"hide", 0}, {"dead", 0}, {"win", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Load();
        Player().PlayerState = c.state;
        hud_->_ShowDrop();
        // The click itself is asserted, because a button that could not be pressed would also give
        // the zero sounds expected for "hide", "dead" and "win".
        ASSERT_TRUE(engine::ClickButton(h_->world(), "IcoDrop"));
        EXPECT_EQ(h_->CreatedCount("E/Sounds/Action"), c.sounds);
    }
}

TEST_F(BotHud, TheGKeyDropsOnTheDesktopOnly) {
    for (const char* device : {"desktop", "mobile"}) {
        SCOPED_TRACE(device);
        Load(device);
        // Load replaces the harness and its world, so the input system has to be fetched again in
        // each pass.
        auto& input = *h_->world().system<engine::Input>();
        // Press and release get a frame each, so the key is seen down for one frame and the
        // desktop makes exactly one sound.
        input.PostKey(engine::Key::G, true);
        h_->Step();
        input.PostKey(engine::Key::G, false);
        h_->Step();
        EXPECT_EQ(h_->CreatedCount("E/Sounds/Action"), std::string(device) == "desktop" ? 1u : 0u);
    }
}

TEST_F(BotHud, TheKitsPlayerRespawnsOneUnitAboveTheMarker) {
    Load();
    Player().MovePlayerToSpawnPoint();
    // BotKitScene puts the marker at (5, 0, -3). The height becomes 0 + 1 and the other two
    // coordinates are taken unchanged.
    EXPECT_EQ(Player().transform().position(), engine::Vec3(5, 1, -3));
    EXPECT_EQ(Player().gameObject().layer(), engine::Layers::NameToLayer("FPS"));
    EXPECT_EQ(Player().gameObject().tag(), "Player");
}

}  // namespace
}  // namespace game
