// The HUD's item buttons on the classic HUD: each answers its button on the
// phone and its key on the desktop, and does what it does once.
#include "HandRig.h"

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiActions.h"
#include "game/core/EventManager.h"
#include "game/items/HudButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace game {
namespace {

using engine::Vec3;
using testrig::WorldItemJson;
using HudButtons = testrig::Stage;

// ---------------------------------------------------------------- buttons and keys

struct HotKeyCase {
    // Both the name of the button object to click and, through the generator at the end, the
    // suffix of the test's name.
    const char* button;
    engine::Key key;
    // What the press must have done, seen from the world.
    bool (*done)(engine::Harness&);
    // gtest prints the parameter when a case fails; without this it would dump the struct's raw
    // bytes.
    friend void PrintTo(const HotKeyCase& c, std::ostream* os) { *os << c.button; }
};

// Find sees active objects only. Prepare hides gm_KeyRed as a pick-up would, so this turns true
// once the drop has shown the item again.
bool KeyBackInTheWorld(engine::Harness& h) { return h.Find("gm_KeyRed") != nullptr; }
bool SettingsOpen(engine::Harness& h) { return h.Find("Canvas/PanelSetup") != nullptr; }
bool Drinking(engine::Harness&) { return VariblesGlobal::BankaEnergyTime > 0.f; }
bool Crouching(engine::Harness&) { return !VariblesGlobal::PositionUP; }

// Every test below runs once per HotKeyCase, on the full stage with the body, the hand and the
// HUD.
class HotKeys : public testrig::Stage, public ::testing::WithParamInterface<HotKeyCase> {
protected:
    // The device and the cans are set before Load, so the HUD already has them in its first frame.
    // Holding the red key gives the drop button something to put down.
    void Prepare(const char* device) {
        VariblesGlobal::_Device = device;
        VariblesGlobal::BankaEnergy = 3;
        Load(WorldItemJson("gm_KeyRed"));
        AddToHud("UI/IcoBankaEnergy");
        Hold("KeyRed", "gm_KeyRed");
        // The effect must be absent at the start, otherwise the positive tests would pass without
        // any press.
        ASSERT_FALSE(GetParam().done(*h_));
    }
    // The key is down for one whole frame and up for the next, so the press is seen by a frame and
    // is not still held afterwards.
    void PressKey() {
        auto& input = *h_->world().system<engine::Input>();
        input.PostKey(GetParam().key, true);
        h_->Step();
        input.PostKey(GetParam().key, false);
        h_->Step();
    }
};

TEST_P(HotKeys, TheButtonWorksOnThePhone) {
    Prepare("mobile");
    ASSERT_TRUE(engine::ClickButton(h_->world(), GetParam().button));
    // A click may only leave a request, as a drop does for the hand controller, so one frame runs
    // before the result is read.
    h_->Step();
    EXPECT_TRUE(GetParam().done(*h_));
}

TEST_P(HotKeys, TheKeyWorksOnTheDesktop) {
    Prepare("desktop");
    PressKey();
    EXPECT_TRUE(GetParam().done(*h_));
}

// The same press as on the desktop with only the device changed, so a failure here points at the
// device check and not at the key.
TEST_P(HotKeys, TheKeyDoesNothingOnThePhone) {
    Prepare("mobile");
    PressKey();
    EXPECT_FALSE(GetParam().done(*h_));
}

// Four cases with three tests each. gtest accepts only letters, digits and underscores in the
// suffix, and each must be unique, so a new button name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Hud, HotKeys,
                         ::testing::Values(HotKeyCase{"IcoDropDown", engine::Key::G, KeyBackInTheWorld},
                                           HotKeyCase{"IcoSetup", engine::Key::P, SettingsOpen},
                                           HotKeyCase{"IcoBankaEnergy", engine::Key::Q, Drinking},
                                           HotKeyCase{"IcoDown", engine::Key::C, Crouching}),
                         [](const auto& info) { return std::string(info.param.button); });

// ---------------------------------------------------------------- settings

TEST_F(HudButtons, SettingsOpenOnceUnderTheCanvasWhileTheirPanelLives) {
    Load();
    auto& setup = *h_->Find("IcoSetup")->GetComponent<IcoSetup>();
    setup.ShowSetup();
    // No frame passes between the two calls, so the second must already notice the panel the first
    // one made.
    setup.ShowSetup();
    h_->Step();
    EXPECT_EQ(h_->CreatedCount("UI/PanelSetup"), 1u);
    engine::GameObject* panel = h_->Find("Canvas/PanelSetup");
    ASSERT_NE(panel, nullptr);
    h_->world().Destroy(panel);
    // Destroyed objects leave the world with the frame, so the step is needed before the panel
    // counts as closed.
    h_->Step();
    setup.ShowSetup();
    // CreatedCount adds up over the whole run: one panel from the first opening and one from the
    // second.
    EXPECT_EQ(h_->CreatedCount("UI/PanelSetup"), 2u) << "a closed panel can be opened again";
}

// ---------------------------------------------------------------- crouch and stand

class CrouchAndStand : public testrig::Stage {
protected:
    // The body's centre is at 1 and its height 1.8, so the head is at 1.9. The ceiling's underside
    // is at 2.2 - 0.1 = 2.1, which leaves 0.2 of room, far less than the metre that standing up
    // lifts.
    void SetUp() override {
        testrig::Stage::SetUp();
        // A low ceiling just over the head.
        Load(R"(, {"name": "Ceiling", "position": [0, 2.2, 0], "colliders": [{"shape": "box", "size": [6, 0.2, 6]}]})");
        // The component sits on icoDownUp, not on the button object that shares the name IcoDown.
        crouch = h_->Find("icoDownUp")->GetComponent<IcoDown>();
        body = Any("FPSController")->GetComponent<engine::CharacterController>();
    }
    // The anchor goes with the body; crouching moves it on the body.
    Vec3 Anchor() const { return Any("FPSimpulse")->transform().position() - Body(); }
    Vec3 Body() const { return Any("FPSController")->transform().position(); }

    // Both pointers belong to objects of the loaded world and are valid only after SetUp.
    IcoDown* crouch = nullptr;
    engine::CharacterController* body = nullptr;
};

TEST_F(CrouchAndStand, ButtonsStartStandingWithOnlyTheCrouchButton) {
    EXPECT_TRUE(Shown("IcoDown"));
    EXPECT_FALSE(Shown("IcoUp"));
    EXPECT_TRUE(VariblesGlobal::PositionUP);
}

TEST_F(CrouchAndStand, CrouchingTwiceChangesNothingTheSecondTime) {
    const float anchorY = Anchor().y;
    for (int i = 0; i < 2; ++i) {
        crouch->HumanDown();
        h_->Step();
        // The anchor starts level with the body's centre, so it must be at 0.7 after both
        // crouches; a crouch that added up would give 1.4 on the second pass.
        EXPECT_NEAR(Anchor().y, anchorY + 0.7f, 1e-4f) << "crouch " << i + 1;
        EXPECT_FLOAT_EQ(body->height(), 0.2f);
        EXPECT_TRUE(Shown("IcoUp"));
        EXPECT_FALSE(Shown("IcoDown"));
        EXPECT_FALSE(VariblesGlobal::PositionUP);
    }
    crouch->HumanUp();
    crouch->HumanUp();
    // A second HumanUp that still acted would leave the anchor 0.7 too low.
    EXPECT_NEAR(Anchor().y, anchorY, 1e-4f);
    EXPECT_TRUE(VariblesGlobal::PositionUP);
}

TEST_F(CrouchAndStand, StandingLiftsTheBodyAMetreEvenUnderACeiling) {
    ASSERT_TRUE(engine::ClickButton(h_->world(), "IcoDown"));
    h_->Step();
    const Vec3 crouched = Body();
    ASSERT_TRUE(engine::ClickButton(h_->world(), "IcoUp"));
    // Read before any frame runs, so this is the lift alone. The same check after the step shows
    // that the re-enabled controller keeps the body there.
    EXPECT_NEAR(Body().y, crouched.y + 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(body->height(), 1.8f);
    EXPECT_TRUE(body->enabled()) << "the collider is back on after the move";
    h_->Step();
    EXPECT_NEAR(Body().y, crouched.y + 1.f, 1e-4f);
    EXPECT_TRUE(Shown("IcoDown"));
    EXPECT_FALSE(Shown("IcoUp"));
}

TEST_F(CrouchAndStand, StandingWhileStandingDoesNotLift) {
    const Vec3 before = Body();
    crouch->HumanUp();
    // An exact comparison, since a call that does nothing must not move the body at all.
    EXPECT_EQ(Body(), before);
}

// ---------------------------------------------------------------- energy drink

TEST_F(HudButtons, TheLastCanRemovesTheButtonAndItsEffectStillRunsAMinute) {
    VariblesGlobal::BankaEnergy = 1;
    Load();
    AddToHud("UI/IcoBankaEnergy");
    EXPECT_EQ(engine::TextOf(h_->world(), "TextBankaEnergy"), "1");
    ASSERT_TRUE(engine::ClickButton(h_->world(), "IcoBankaEnergy"));
    h_->Step();
    EXPECT_EQ(VariblesGlobal::BankaEnergy, 0);
    EXPECT_EQ(h_->CreatedCount("Sound/SoundDrink"), 1u);
    // Any also finds hidden objects, so null means the button was removed and not just switched
    // off.
    EXPECT_EQ(Any("IcoBankaEnergy"), nullptr);
    // Together with the frame above this is about 59.5 s after the drink, and the next wait ends
    // at about 60.5 s, so the two checks enclose the one-minute limit.
    h_->StepSeconds(59.5);
    EXPECT_EQ(VariblesGlobal::EnergySpeed, 2.f);
    h_->StepSeconds(1);
    EXPECT_EQ(VariblesGlobal::EnergySpeed, 0.f);
}

TEST_F(HudButtons, DrinkingWhileAnEffectRunsDoesNothing) {
    VariblesGlobal::BankaEnergy = 3;
    Load();
    AddToHud("UI/IcoBankaEnergy");
    auto& drink = *h_->Find("IcoBankaEnergy")->GetComponent<IcoBankaEnergy>();
    drink.StartEnergy();
    h_->StepSeconds(10);
    drink.StartEnergy();
    EXPECT_EQ(VariblesGlobal::BankaEnergy, 2);
    EXPECT_EQ(engine::TextOf(h_->world(), "TextBankaEnergy"), "2");
    EXPECT_EQ(h_->CreatedCount("Sound/SoundDrink"), 1u);
    // 60 s less the 10 that passed. Had the second drink counted, the timer would be back near 60;
    // the tolerance covers about three frames.
    EXPECT_NEAR(VariblesGlobal::BankaEnergyTime, 50.f, 0.05f);
    // 61 s after the first drink the effect is over, so the third call takes a can: 2 becomes 1,
    // and the button stays because one is left.
    h_->StepSeconds(51);
    drink.StartEnergy();
    EXPECT_EQ(VariblesGlobal::BankaEnergy, 1);
    EXPECT_NE(h_->Find("IcoBankaEnergy"), nullptr);
}

// ---------------------------------------------------------------- death counter

TEST_F(HudButtons, EveryDeathCountsOnTheSkull) {
    Load();
    for (int death = 1; death <= 3; ++death) {
        EventManager::TriggerEvent(GameEvents::PlayerDead);
        // Counter, text and drop request are read before the step, so the listeners must do their
        // work inside TriggerEvent, and the hand controller has not yet had a frame to act on the
        // request.
        EXPECT_EQ(VariblesGlobal::Death, death);
        EXPECT_EQ(engine::TextOf(h_->world(), "IcoSkullText"), std::to_string(death));
        EXPECT_EQ(VariblesGlobal::ActionDropDown, 1);
        h_->Step();
    }
}

// ---------------------------------------------------------------- alarm icon

TEST_F(HudButtons, TheAlarmIconBreathesBetween120And140) {
    Load();
    auto* rect = AddToHud("UI/IcoCamera")->GetComponent<engine::RectTransform>();
    float smallest = 1e9f, largest = 0.f;
    EXPECT_NEAR(rect->sizeDelta.x, 140.f, 1.5f) << "starts at its largest";
    // 120 frames are 2 s, about three and a half breaths, so both ends are passed several times.
    for (int frame = 0; frame < 120; ++frame) {
        h_->Step();
        EXPECT_EQ(rect->sizeDelta.x, rect->sizeDelta.y);
        smallest = std::min(smallest, rect->sizeDelta.x);
        largest = std::max(largest, rect->sizeDelta.x);
    }
    // The size changes by 70 / 60, about 1.17 units a frame, so a sampled extreme can miss the
    // true one by that much.
    EXPECT_NEAR(smallest, 120.f, 1.5f);
    EXPECT_NEAR(largest, 140.f, 1.5f);
    // 20 units each way at 70 units per second: one breath every 4/7 s.
    const float start = rect->sizeDelta.x;
    h_->StepSeconds(4.0 / 7.0);
    // 4/7 s is about 34.3 frames, not a whole number, so the size returns only to within a frame
    // or two of travel.
    EXPECT_NEAR(rect->sizeDelta.x, start, 2.5f);
}

}  // namespace
}  // namespace game
