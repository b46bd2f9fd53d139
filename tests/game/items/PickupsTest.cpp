// Picking things up: the hand items' rows, the reach and release rules, the
// drop-button guard, the messages that wait for an earlier popup, the counted
// items, the drugged meat and the dynamite.
#include "engine/core/Pointer.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventManager.h"
#include "game/core/ObjectDesk.h"
#include "game/items/CountedItems.h"
#include "game/items/Dinamit.h"
#include "game/items/HandItems.h"
#include "tests/game/items/ItemTestScene.h"

#include <ostream>
#include <vector>

namespace game {
namespace {

using testing::ItemTest;
using Texts = VariblesGlobalText;

// ---------------------------------------------------------------- the hand items' rows

// Every world item the table names a type for, picked up once.
std::vector<const ItemRow*> PickedUpRows() {
    // Holds pointers into the item table, which serve as test parameters later, so the table must
    // stay in place for the whole run.
    std::vector<const ItemRow*> rows;
    // A row without a type is left out because the test builds its scene object from that type
    // name.
    for (const ItemRow& row : ItemRows())
        if (!row.type.empty()) rows.push_back(&row);
    return rows;
}

class HandRows : public ItemTest, public ::testing::WithParamInterface<const ItemRow*> {};

TEST_P(HandRows, APickUpNamesTheItemAndDoesWhatItsRowSays) {
    const ItemRow& row = *GetParam();
    const PickUpRow& pickUp = row.pickUp;
    VariblesGlobal::CODEnumberGenerate = "4721";
    // At 2 m the item is within reach of every rule tested below, so distance cannot be what stops
    // a pick-up.
    Load(Item("Thing", std::string(row.type), 2.f));
    EXPECT_NE(Obj("Thing").GetComponent<ObjectDesk>(), nullptr) << "the crosshair marks every item";
    Click("Thing");

    EXPECT_EQ(VariblesGlobal::SelectObject, row.selectName);
    // Two checks tell the outcomes apart: Stay is active and not gone, Destroy is gone and not
    // active, and an item that is merely hidden is neither.
    EXPECT_EQ(Active("Thing"), pickUp.after == AfterPickUp::Stay);
    EXPECT_EQ(Gone("Thing"), pickUp.after == AfterPickUp::Destroy);
    EXPECT_EQ(h().CreatedCount("Sound/SoundAction"), pickUp.actionSound ? 1u : 0u);
    // The dynamite's own click asks for a lighter (its tests are below).
    const std::string* message = row.type == "Dinamit" ? &Texts::Text73 : pickUp.message.text;
    // A null message pointer stands for an item that says nothing, and then no popup at all may
    // appear.
    EXPECT_EQ(Popups(), message ? 1u : 0u);
    if (message) {
        EXPECT_EQ(VariblesGlobal::infoboxText, *message);
        EXPECT_EQ(LastPopupParent(), "Canvas");
    }
}

// The item type becomes the test's name, so two rows with the same type would clash when the tests
// are registered.
INSTANTIATE_TEST_SUITE_P(Items, HandRows, ::testing::ValuesIn(PickedUpRows()),
                         [](const auto& info) { return std::string(info.param->type); });

// ---------------------------------------------------------------- one at a time

class Pickups : public ItemTest {};

// These items refuse a second pick-up of their kind, unlike the keys in the next test, which swap.
TEST_F(Pickups, ASecondAxeHammerOrSkullWhileHoldingOneStaysWhereItIs) {
    const struct {
        const char* type;
        // A pointer to a member of MeHuman, so one loop can check different slots. Null skips the
        // slot check, as for the skull.
        engine::ObjectRef MeHuman::*slot;  // where the first one registers, if anywhere
    } cases[] = {{"Axe", &MeHuman::gm_axe}, {"Molotok", &MeHuman::gm_molotok}, {"SkullKristraj", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The sound count below is expected to be 1 in every case, so every case needs a room that
        // starts counting afresh.
        NewRoom();
        // The two lie at z = 2 and z = -2, equally far from a player at the origin, so the second
        // is not refused for its distance.
        Load(Item("First", c.type, 2.f) + "," + Item("Second", c.type, -2.f));
        engine::GameObject* first = h().Find("First");
        Click("First");
        Click("Second");
        EXPECT_TRUE(Active("Second"));
        // One sound for two clicks shows that the second click was refused outright, not carried
        // out and undone.
        EXPECT_EQ(h().CreatedCount("Sound/SoundAction"), 1u);
        if (c.slot) {
            // Compares object identity, since both items have the same type and the name in hand
            // could not tell them apart.
            EXPECT_EQ((MeHuman::instance.Get()->*c.slot).Get(), first);
        }
    }
}

TEST_F(Pickups, ASecondKeyWhileHoldingAKeyTakesItsPlace) {
    Load(Item("Red", "KeyRed", 2.f) + "," + Item("Dark1", "KeyDark", 2.f) + "," + Item("Dark2", "KeyDark", -2.f));
    Click("Red");
    Click("Dark1");
    EXPECT_EQ(VariblesGlobal::SelectObject, "KeyDark");
    // The key now in hand is hidden in the world, which is how the test sees that it was taken.
    EXPECT_FALSE(Active("Dark1"));
    // Even the same kind of key: the hand controller puts the first one back.
    Click("Dark2");
    EXPECT_EQ(VariblesGlobal::SelectObject, "KeyDark");
    // SelectObject reads "KeyDark" before and after this click, so only the hidden second key
    // proves that the swap took place.
    EXPECT_FALSE(Active("Dark2"));
}

TEST_F(Pickups, ReachAndReleaseFollowEachItemsRule) {
    // The rows come in pairs around a limit: for the axe 2.9 m passes and 3.1 m fails, 0.25 s
    // passes and 0.4 s fails. The lighter and the dynamite drop the time limit but the lighter
    // still keeps the reach, and the board part passes at 4.9 m and fails at 5.2 m.
    const struct {
        const char* name;
        const char* type;
        float pressFrom, releaseFrom;  // metres from the item
        int framesHeld;                // at 60 frames a second
        bool taken;
    } cases[] = {
        {"pressed at 2.9 m, released 0.25 s later", "Axe", 2.9f, 2.9f, 15, true},
        {"released after 0.4 s", "Axe", 2.f, 2.f, 24, false},
        {"pressed from 3.1 m, released after walking to 2 m", "Axe", 3.1f, 2.f, 6, false},
        {"walked out of reach before the release", "Axe", 2.f, 3.2f, 6, false},
        {"the lighter: released any time later", "lighter", 2.f, 2.f, 120, true},
        {"the lighter: but not out of reach", "lighter", 2.f, 3.5f, 120, false},
        {"the dynamite: released any time later", "Dinamit", 2.f, 2.f, 120, true},
        {"the board part reaches 5 m", "WoodGM", 4.9f, 4.9f, 6, true},
        {"but not 5.2 m", "WoodGM", 5.2f, 5.2f, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRoom();
        Load(Item("Thing", c.type, 10.f));
        // The item lies at z = 10, so a press from 3.1 m puts the player at z = 6.9.
        MovePlayer(10.f - c.pressFrom);
        Press("Thing");
        // Time passes before the second move, so the hold, the press distance and the release
        // distance can each be varied alone. The longest hold, 120 frames, is 2 s.
        h().Step(c.framesHeld);
        MovePlayer(10.f - c.releaseFrom);
        Release("Thing");
        // Any name in SelectObject counts as taken, which relies on NewRoom having left it empty.
        EXPECT_EQ(!VariblesGlobal::SelectObject.empty(), c.taken);
    }
}

TEST_F(Pickups, PressingTheDropButtonOverAGuardedItemDoesNotPickItUp) {
    // The scene brings its own HUD with a 200 by 200 drop button, large enough to be hit by the
    // press at (640, 360).
    Load(R"({"name": "HUD", "components": [{"type": "Canvas"}], "children": [
              {"name": "IcoDropDown", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
                                                     {"type": "Image"}, {"type": "Button"}]}]},)" +
         Item("Key", "KeyRed", 2.f) + "," + Item("Saw", "Saw", 2.f));
    auto* router = h().world().system<engine::PointerRouter>();
    auto* input = h().world().system<engine::Input>();
    // The press and release go through the router and make the button the selected one, while the
    // resting position goes through Input. The guard needs both, so both are posted.
    router->Post({engine::PointerEvent::Kind::Press, {640, 360}, 0});
    router->Post({engine::PointerEvent::Kind::Release, {640, 360}, 0});
    input->PostMouseMove({640, 360});
    h().Step();
    // Shows that the press hit the button and that the selection survives the release. Had it
    // missed, the refusal below would prove nothing.
    ASSERT_EQ(h().world().system<engine::UiSystem>()->selected(), h().Find("IcoDropDown"));

    Click("Key");
    // ClickUI keeps the guard's answer from the last click: true when it held the key back, false
    // once the key can be taken.
    EXPECT_TRUE(Obj("Key").GetComponent<HandItem>()->ClickUI);
    EXPECT_TRUE(Active("Key"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    Click("Saw");  // items without the guard do not ask
    EXPECT_EQ(VariblesGlobal::SelectObject, "Saw");

    // No new press or release is posted: moving the mouse alone ends the guard.
    input->PostMouseMove({20, 20});  // off the HUD: the guard lets go
    h().Step();
    Click("Key");
    EXPECT_FALSE(Obj("Key").GetComponent<HandItem>()->ClickUI);
    EXPECT_EQ(VariblesGlobal::SelectObject, "KeyRed");
}

// ---------------------------------------------------------------- messages

TEST_F(Pickups, SomeMessagesWaitForAPopupAlreadyShown) {
    const struct {
        const char* type;
        bool waits;
    } cases[] = {{"jerrycan", true},    {"wheel1", true},   {"wheel2", true},      {"Screwdriver", true},
                 {"Pistol", true},      {"BankaEnergy", true}, {"meat", false},    {"medicaltabs", false},
                 {"tabcode", false},    {"GunSMG", false},  {"Battery", false},    {"Gvozi", false},
                 {"PitardaB", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NewRoom();
        Load(Item("Thing", c.type, 2.f));
        PutUpPopup();
        Click("Thing");
        // Popups() does not count the one put up by hand, so 0 means the item kept silent and 1
        // that it spoke regardless.
        EXPECT_EQ(Popups(), c.waits ? 0u : 1u);
    }
}

TEST_F(Pickups, PistolAndGunSayTheirMessageOnlyTheFirstTimeItIsShown) {
    Load(Item("Pistol", "Pistol", 2.f) + "," + Item("Gun", "GunSMG", 2.f));
    // Imitates a drop by emptying the hand and showing the item again, so the same object can be
    // picked up repeatedly.
    auto pickAgain = [&](const char* name) {
        VariblesGlobal::SelectObject.clear();  // dropped: the hand controller shows it again
        Obj(name).SetActive(true);
        Click(name);
    };
    PutUpPopup();
    Click("Pistol");  // the popup already up hides the first message...
    EXPECT_EQ(Popups(), 0u);
    // A suppressed message does not count as said, so StateText stays 0 and the pistol may still
    // speak later.
    EXPECT_EQ(Obj("Pistol").GetComponent<Pistol>()->StateText, 0);
    ClearPopups();
    pickAgain("Pistol");  // ...so the next pick-up says it
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text3);
    // Clearing removes the popup but not its entry in the count. The 1 that follows therefore
    // means no second message, and with the screen clear it was not held back by an older popup.
    ClearPopups();
    pickAgain("Pistol");
    EXPECT_EQ(Popups(), 1u);

    Click("Gun");
    // The gun does not wait for popups, so its first message still being up is not the reason for
    // its silence here.
    pickAgain("Gun");
    EXPECT_EQ(Popups(), 2u);
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text69);
}

// ---------------------------------------------------------------- counted items

TEST_F(Pickups, TheAmmunitionBoxFillsTheGunToExactlyThirtyAndStays) {
    // The rows sit around the limit: 29 is topped up to 30, 30 is left alone, and 31 is not cut
    // down to 30.
    const struct {
        int before, after;
        bool refills;
    } cases[] = {{0, 30, true}, {29, 30, true}, {30, 30, false}, {31, 31, false}};
    // At 4.9 m the box also shows that its reach is longer than the 3 m or so of the axe.
    Load(Item("Box", "AmmoSMG", 4.9f));
    // One scene serves all the rows, so the sounds add up and the expected number is a running
    // total: 1, 2, 2, 2.
    size_t sounds = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        VariblesGlobal::Ammo2 = c.before;
        Click("Box");
        sounds += c.refills ? 1 : 0;
        EXPECT_EQ(VariblesGlobal::Ammo2, c.after);
        EXPECT_EQ(h().CreatedCount("Sound/soundtakebullets"), sounds);
        EXPECT_TRUE(Active("Box"));
    }
}

TEST_F(Pickups, CountedItemsRaiseTheirCounterShowItAndGo) {
    const std::string label = R"({"name": "%s", "components": [{"type": "Text"}]})";
    // Puts the name in by replacing the two characters "%s"; the template is never used as a
    // printf format.
    auto labelled = [&](const char* name) {
        std::string s = label;
        return s.replace(s.find("%s"), 2, name);
    };
    // The labels are loaded with the items because each counter is written to a Text found under a
    // fixed name.
    Load(labelled("IcoBulletText") + "," + labelled("TextBankaEnergy") + "," + labelled("TextIcoPetard") + "," +
         Item("Charge", "Battery", 2.f) + "," + Item("Can1", "BankaEnergy", 2.f) + "," +
         Item("Can2", "BankaEnergy", 2.f) + "," + Item("Petard1", "PitardaB", 2.f) + "," +
         Item("Petard2", "PitardaB", 2.f) + "," + Item("Nails", "Gvozi", 2.f));
    auto text = [&](const char* name) { return Obj(name).GetComponent<engine::Text>()->text; };

    VariblesGlobal::Ammo = 2;
    Click("Charge");
    EXPECT_EQ(VariblesGlobal::Ammo, 3);
    EXPECT_EQ(text("IcoBulletText"), "3");
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text2);
    EXPECT_TRUE(Gone("Charge"));

    // The can waits while another popup is shown, so the battery's message has to go first or the
    // can's would never appear.
    ClearPopups();
    Click("Can1");
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text57);
    Click("Can2");
    EXPECT_EQ(VariblesGlobal::BankaEnergy, 2);
    EXPECT_EQ(text("TextBankaEnergy"), "2");
    EXPECT_EQ(h().CreatedCount("UI/IcoBankaEnergy"), 1u);  // one drink button, named for the next can to find
    EXPECT_TRUE(Active("IcoBankaEnergy"));
    EXPECT_TRUE(Gone("Can1") && Gone("Can2"));

    // Press and Release are used here so that the petard can be looked at before any time passes,
    // while it is hidden but not yet destroyed.
    Press("Petard1");
    Release("Petard1");
    EXPECT_FALSE(Active("Petard1"));  // hidden at once, destroyed a second later
    EXPECT_FALSE(Gone("Petard1"));
    // Steps a little past the one second, so rounding in the frame count cannot leave the petard
    // alive.
    h().StepSeconds(1.1);
    EXPECT_TRUE(Gone("Petard1"));
    Click("Petard2");
    EXPECT_EQ(VariblesGlobal::colPitards, 2);
    EXPECT_EQ(text("TextIcoPetard"), "2");
    EXPECT_EQ(h().CreatedCount("UI/IcoPetard"), 1u);
    EXPECT_TRUE(Active("IcoPetard"));
    // The count runs over all five pick-ups so far, so just two of them played this sound.
    EXPECT_EQ(h().CreatedCount("Sound/SoundAction"), 2u);

    Click("Nails");
    EXPECT_EQ(VariblesGlobal::game2_Gvozdi, 1);
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text45);
    EXPECT_TRUE(Gone("Nails"));
}

// ---------------------------------------------------------------- the meat

TEST_F(Pickups, DruggingTheMeatSendsThePillsBackToTheDropAnchorAndLeavesTheMeat) {
    // The meat refers to the pills through stablet and hides them on loading, as no drug has been
    // put in yet.
    Load(R"({"name": "Pills"},)" + Item("gm_meat", "meat", 2.f, R"("stablet": "Pills")"));
    EXPECT_FALSE(Active("Pills")) << "undrugged meat shows no pills";

    // With the pills in hand, the click drugs the meat instead of picking it up: the hand is
    // emptied and the pills appear.
    VariblesGlobal::SelectObject = "medicaltabs";
    Click("gm_meat");
    EXPECT_EQ(VariblesGlobal::MeatTablet, 1);
    EXPECT_TRUE(Active("Pills"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 1);
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text88);
    EXPECT_TRUE(Active("gm_meat"));

    // Reset by hand, so that an unchanged 0 after the next click shows that an ordinary pick-up
    // asks for no drop.
    VariblesGlobal::ActionDropDown = 0;
    Click("gm_meat");  // with the hand empty, it is picked up as usual
    EXPECT_EQ(VariblesGlobal::SelectObject, "meat");
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 0);
}

// ---------------------------------------------------------------- the dynamite

int gatesBlown = 0;
// Subscribe is given a plain function, which has no object to keep a count in, so the count is a
// global.
void CountGateBlown() { ++gatesBlown; }

// The chapter 3 escape is a listener to "BlowUpGate"; here a counter stands in for it.
class Dynamite : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The global outlives each test, so it goes back to zero before every one.
        gatesBlown = 0;
    }
    void LoadWithFenceAt(float z) {
        Load(R"({"name": "Events", "components": [{"type": "EventManager"}]},
                {"name": "Zabor1", "position": [0, 0, )" +
             std::to_string(z) + "]}," + Item("gm_dinamit", "Dinamit", 2.f));
        // Load creates the manager, then it is initialised, and then the listener is added. Keep
        // this order when changing the set-up.
        h().Find("Events")->GetComponent<EventManager>()->_Initialization();
        EventManager::Subscribe(GameEvents::BlowUpGate, &CountGateBlown);
    }
};

TEST_F(Dynamite, LitFarFromTheFenceItSaysSoOnceAndTheNextClickClearsTheMessage) {
    // Along z the fence is 6 m from the player and 8 m from the dynamite, out of range either way.
    LoadWithFenceAt(-6.f);
    VariblesGlobal::SelectObject = "lighter";
    Click("gm_dinamit");
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text66);
    Click("gm_dinamit");
    // The second click takes the shown message away and adds none, so the count stays at 1, and
    // the lighter stays in hand for another try.
    EXPECT_FALSE(Active("infobox"));
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(VariblesGlobal::SelectObject, "lighter");
    EXPECT_TRUE(Active("gm_dinamit"));
    EXPECT_EQ(gatesBlown, 0);
}

TEST_F(Dynamite, LitByTheFenceItBlowsTheGateAndStaysPut) {
    // Along z the fence is now 4.9 m from the player and 2.9 m from the dynamite, close enough to
    // blow the gate.
    LoadWithFenceAt(4.9f);
    VariblesGlobal::SelectObject = "lighter";
    Click("gm_dinamit");
    EXPECT_EQ(gatesBlown, 1);
    EXPECT_EQ(Popups(), 0u);
    EXPECT_TRUE(Active("gm_dinamit"));
}

TEST_F(Dynamite, TakenWithoutTheLighterItSaysWhatItNeedsOrClearsTheMessageShown) {
    LoadWithFenceAt(4.f);
    // A message is already up, so the click clears it and does not ask for a lighter. The dynamite
    // is still picked up, and the nearby fence does not matter without the lighter in hand.
    PutUpPopup();
    Click("gm_dinamit");
    EXPECT_FALSE(Active("infobox"));
    EXPECT_EQ(Popups(), 0u);
    EXPECT_EQ(VariblesGlobal::SelectObject, "Dinamit");
    EXPECT_FALSE(Active("gm_dinamit"));
    EXPECT_EQ(gatesBlown, 0);
}

}  // namespace
}  // namespace game
