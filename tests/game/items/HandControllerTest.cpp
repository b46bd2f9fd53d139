// The hand controller: the aim ray and crosshair, the ground under the player,
// and the held item through pick-ups, swaps, drops, withdrawals and used-up
// consumables.
#include "HandRig.h"

#include "engine/core/Primitives.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "game/core/EventManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace game {
namespace {

using engine::Vec3;
using testrig::kAnchorAt;
using testrig::WorldItemJson;
using HandController = testrig::Stage;

// Compares each axis on its own within a tenth of a millimetre. The failure is reported from
// inside this helper, so the text passed in what is needed to tell which check it was.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// ---------------------------------------------------------------- aim

struct AimCase {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    float distance;      // from the eye to the target's face, straight ahead
    const char* desk;    // ObjectDesk fields, or null for none
    bool described;      // crosshair Pricel2
    const char* label;
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

class Aim : public testrig::Stage, public ::testing::WithParamInterface<AimCase> {};

// The box is 0.1 deep, so its centre is placed 0.05 behind the wanted face: for 2.5 the centre is
// at 2.55 and the ray meets the face at 2.5. The JSON object is left open until the optional
// component has been added and is closed in the call to Load.
TEST_P(Aim, CrosshairAndLabelFollowWhatTheRayMeetsWithinThreeMetres) {
    const AimCase& c = GetParam();
    std::string target = R"(, {"name": "Target", "position": [0, 1.7, )" + std::to_string(c.distance + 0.05f) +
                         R"(], "colliders": [{"shape": "box", "size": [1, 1, 0.1]}])";
    if (c.desk) target += R"(, "components": [{"type": "ObjectDesk", )" + std::string(c.desk) + "}]";
    Load(target + "}");
    h_->Step();
    // The image is fetched once and read again after the turn, so the sprite must change on this
    // same object.
    const auto* crosshair = Any("Pricel")->GetComponent<engine::Image>();
    EXPECT_EQ(crosshair->sprite, c.described ? "UI/Pricel2.png" : "UI/Pricel1.png");
    EXPECT_EQ(engine::TextOf(h_->world(), "TextDeskObject"), c.label);

    // Looking away puts the plain crosshair and an empty label back.
    Any("FirstPersonCharacter")->transform().SetLocalEulerAngles({0, 180, 0});
    h_->Step();
    EXPECT_EQ(crosshair->sprite, "UI/Pricel1.png");
    EXPECT_EQ(engine::TextOf(h_->world(), "TextDeskObject"), "");
}

// Reach ends at 3: 2.5 is inside and 3.2 outside. An ObjectDesk with an empty label still changes
// the crosshair, so the component decides and not the text; the bare wall, though nearest, leaves
// it plain.
INSTANTIATE_TEST_SUITE_P(
    Targets, Aim,
    ::testing::Values(AimCase{"DescribedInReach", 2.5f, R"("Desk": "An old chest", "Index": 7)", true, "An old chest"},
                      AimCase{"DescribedBeyondReach", 3.2f, R"("Desk": "An old chest", "Index": 7)", false, ""},
                      AimCase{"ItemWithEmptyLabel", 2.f, R"("Desk": "", "Index": 9999)", true, ""},
                      AimCase{"UndescribedWall", 1.f, nullptr, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandController, HelpButtonStaysHidden) {
    Load();
    // Switched on by hand to show that the controller hides it again within a frame, not only at
    // the start.
    Any("ButtonHelp")->SetActive(true);
    h_->Step();
    EXPECT_FALSE(Shown("ButtonHelp"));
}

// ---------------------------------------------------------------- ground

struct GroundCase {
    const char* floor;
    // The value expected in MeLand; a name that is not recognised, such as Carpet, gives 0.
    int meLand;
    friend void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.floor; }
};

class Ground : public testrig::Stage, public ::testing::WithParamInterface<GroundCase> {};

// The slab is 1 thick and centred at -0.5, so its top lies at height 0, under the player.
TEST_P(Ground, TheFloorsNameGivesTheFootstepKind) {
    Load(R"(, {"name": ")" + std::string(GetParam().floor) +
         R"(", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [20, 1, 20]}]})");
    // No case expects 7, so each result, including the 0 for Carpet, must have been written by
    // this step.
    VariblesGlobal::MeLand = 7;
    h_->Step();
    EXPECT_EQ(VariblesGlobal::MeLand, GetParam().meLand);
}

INSTANTIATE_TEST_SUITE_P(Floors, Ground,
                         ::testing::Values(GroundCase{"Land", 1}, GroundCase{"Wood", 2}, GroundCase{"Stone", 3},
                                           GroundCase{"Carpet", 0}));

// The slab's top is at -2.6 + 0.5 = -2.1, too far down for the ground ray. Stone would give 3, so
// a value still at 2 shows that a miss writes nothing.
TEST_F(HandController, NoGroundWithinThreeMetresKeepsTheLastKind) {
    Load(R"(, {"name": "Stone", "position": [0, -2.6, 0], "colliders": [{"shape": "box", "size": [20, 1, 20]}]})");
    VariblesGlobal::MeLand = 2;
    h_->Step();
    EXPECT_EQ(VariblesGlobal::MeLand, 2);
}

// ---------------------------------------------------------------- HUD flags and energy

TEST_F(HandController, BloodOverlayAndCrouchButtonsFollowTheirFlags) {
    Load();
    EXPECT_FALSE(Shown("CanvasBlood"));
    EXPECT_TRUE(Shown("icoDownUp"));
    // The two flags work in opposite senses: 1 shows the blood overlay, while 1 in the other hides
    // the crouch buttons.
    VariblesGlobal::tCanvasBlood = 1;
    VariblesGlobal::tCanvasUpDown = 1;  // in a shaft
    h_->Step();
    EXPECT_TRUE(Shown("CanvasBlood"));
    EXPECT_FALSE(Shown("icoDownUp"));
    // 2 is the value that takes the overlay away again; the crouch buttons come back at 0.
    VariblesGlobal::tCanvasBlood = 2;
    VariblesGlobal::tCanvasUpDown = 0;
    h_->Step();
    EXPECT_FALSE(Shown("CanvasBlood"));
    EXPECT_TRUE(Shown("icoDownUp"));
}

TEST_F(HandController, EnergyDrinkSpeedsUpUntilItsTimeRunsOut) {
    Load();
    // The drink's time counts down in seconds. After 0.4 s about 0.1 s is left and the speed is
    // still 2; after 0.6 s in all it has run out and the bonus is 0.
    VariblesGlobal::BankaEnergyTime = 0.5f;
    h_->StepSeconds(0.4);
    EXPECT_EQ(VariblesGlobal::EnergySpeed, 2.f);
    h_->StepSeconds(0.2);
    EXPECT_EQ(VariblesGlobal::EnergySpeed, 0.f);
    // The last step may carry the timer below zero, so it is not expected to stop at exactly 0.
    EXPECT_LE(VariblesGlobal::BankaEnergyTime, 0.f);
}

// ---------------------------------------------------------------- holding and swapping

TEST_F(HandController, ItemsStartHiddenAndAnEmptyHandShowsNothing) {
    Load(WorldItemJson("gm_KeyRed"));
    // The item table drives the check, so a new row is covered by itself; rows without a held
    // model have nothing to hide.
    for (const ItemRow& row : ItemRows())
        if (!row.held.heldModel.empty()) {
            EXPECT_FALSE(Shown(row.held.heldModel)) << row.held.heldModel;
        }
    for (const char* icon : {"IcoShoot", "IcoDropDown", "IcoBullet", "IcoAim", "FPSHand2"})
        EXPECT_FALSE(Shown(icon)) << icon;
    // WorldItem takes the selection's name, not the object's, and answers null for an item this
    // scene does not contain.
    EXPECT_EQ(hand().WorldItem("KeyRed"), Any("gm_KeyRed"));
    EXPECT_EQ(hand().WorldItem("KeyBlue"), nullptr) << "absent from this chapter";
}

TEST_F(HandController, SwappingPutsTheOldItemBackWithOnePutSoundAndShowsTheNewOneAFrameLater) {
    // The saw lies apart from the screwdriver, so the two world items cannot be mistaken for each
    // other by position.
    Load(WorldItemJson("gm_screwdriver") + WorldItemJson("gm_Saw", {-4, 0.5f, 4}));
    Hold("Screwdriver", "gm_screwdriver");
    ASSERT_TRUE(Shown("FPS_screwdriver"));
    ASSERT_TRUE(Shown("IcoDropDown"));
    // Poses are shared between items: the screwdriver is held in the saw's.
    EXPECT_TRUE(poses().GetBool("sawpos"));
    EXPECT_EQ(Puts(), 0u) << "picking into an empty hand is silent";

    // The saw is taken while the screwdriver is still held. The next step is the frame that puts
    // the old item away, and the one after it shows the new one.
    PickUp("Saw", "gm_Saw");
    h_->Step();
    EXPECT_EQ(Puts(), 1u);
    EXPECT_TRUE(Shown("gm_screwdriver"));
    // The screwdriver has an offset of its own, 0.1 back from the anchor.
    ExpectNear(Any("gm_screwdriver")->transform().position(), kAnchorAt + Vec3(0, 0, -0.1f), "screwdriver put back");
    EXPECT_FALSE(Shown("FPS_screwdriver"));
    EXPECT_FALSE(Shown("FPS_saw")) << "the new item shows from the next frame";

    h_->Step();
    EXPECT_TRUE(Shown("FPS_saw"));
    EXPECT_TRUE(Shown("FPSHand2"));
    EXPECT_FALSE(Shown("gm_Saw"));
    // Ten more frames with the same item must not repeat the put, and the request has to be back
    // at 0.
    h_->Step(10);
    EXPECT_EQ(Puts(), 1u);
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 0);
}

// A request left standing would throw away the next item as soon as it was picked up, so it has to
// be cleared even when there is nothing to drop.
TEST_F(HandController, DroppingWithAnEmptyHandOnlyClearsTheRequest) {
    Load();
    RequestDrop();
    h_->Step();
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 0);
    EXPECT_EQ(Puts(), 0u);
    EXPECT_FALSE(Shown("FPSHand2"));
}

// Pairs the selection's name with the object lying in the world and the offset it is put down
// with.
struct DropCase {
    const char* selection;
    const char* worldItem;
    Vec3 offset;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.selection; }
};

class Drop : public testrig::Stage, public ::testing::WithParamInterface<DropCase> {};

// The world item keeps its rotation and lands at the anchor plus the item's offset.
TEST_P(Drop, TheDropButtonPutsTheItemAtTheAnchorPlusItsOffset) {
    const DropCase& c = GetParam();
    Load(WorldItemJson(c.worldItem));
    engine::GameObject* item = Any(c.worldItem);
    // A turn of 30 degrees makes the kept rotation recognisable; an item reset to no rotation
    // would fail the check below.
    item->transform().SetEulerAngles({0, 30, 0});
    const engine::Quat turned = item->transform().rotation();
    if (std::string_view(c.selection) == "Axe") hand().gm_axe = item;  // as the axe registers itself
    Hold(c.selection, c.worldItem);
    ASSERT_TRUE(engine::ClickButton(h_->world(), "IcoDropDown"));
    h_->Step();
    EXPECT_TRUE(item->activeSelf());
    ExpectNear(item->transform().position(), kAnchorAt + c.offset, c.selection);
    // For unit quaternions a dot product of 1 means the same rotation, so this compares the whole
    // turn with one number.
    EXPECT_NEAR(glm::dot(item->transform().rotation(), turned), 1.f, 1e-5f);
    EXPECT_FALSE(Shown("FPSHand2"));
    EXPECT_FALSE(Shown("IcoDropDown"));
    EXPECT_EQ(Puts(), 1u);
}

// The offsets are added to the anchor as they stand, without the item's rotation. SomeAxe shows
// that the axe is found by registration and not by a fixed name; KeyRed covers an item that lands
// on the anchor itself.
INSTANTIATE_TEST_SUITE_P(Items, Drop,
                         ::testing::Values(DropCase{"Axe", "SomeAxe", {0.6f, 0, 0}},
                                           DropCase{"Crowbar", "gm_crowbar", {0.6f, 0, 0.3f}},
                                           DropCase{"Wood", "gm_wood", {0.2f, 0.24f, -1.5f}},
                                           DropCase{"KeyRed", "gm_KeyRed", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.selection); });

// Let go over a floor, the item falls (not at once) and lies on it, where it can be picked up again.
TEST_F(HandController, ADroppedItemFallsToTheFloorUnderTheAnchorAndLiesThere) {
    Load(WorldItemJson("gm_KeyRed") +
         R"(, {"name": "Floor", "position": [0, -0.05, 0], "colliders": [{"shape": "box", "size": [20, 0.1, 20]}]})");
    engine::GameObject* key = Any("gm_KeyRed");
    Hold("KeyRed", "gm_KeyRed");
    RequestDrop();
    // After two frames the key must still be above 0.5: it may not jump straight to the floor.
    h_->Step(2);
    EXPECT_GT(key->transform().position().y, 0.5f) << "a fall takes a moment";
    h_->Step(60);
    ExpectNear(key->transform().position(), {kAnchorAt.x, 0.1f, kAnchorAt.z}, "on the floor, half its height up");
    // The further thirty frames would reveal an item that sinks slowly or bounces after landing.
    h_->Step(30);
    EXPECT_NEAR(key->transform().position().y, 0.1f, 1e-4f) << "and it stays there";
}

// Being caught has to pass through the ordinary drop, so that the gun's buttons vanish with the
// weapon and the pistol can be found again at the anchor.
TEST_F(HandController, CaughtWithThePistolHidesTheGunButtonsAndLeavesThePistolAtTheAnchor) {
    Load(WorldItemJson("gm_Pistol"));
    VariblesGlobal::Ammo = 7;
    Hold("Pistol", "gm_Pistol");
    EXPECT_TRUE(Shown("IcoShoot"));
    EXPECT_TRUE(Shown("IcoBullet"));
    EXPECT_FALSE(Shown("IcoAim")) << "the sight belongs to the submachine gun";
    EXPECT_EQ(engine::TextOf(h_->world(), "IcoBulletText"), "7");
    EXPECT_TRUE(poses().GetBool("pistol"));

    // No drop is requested by the test; the event alone has to lead to it, and the step after it
    // carries it out.
    EventManager::TriggerEvent(GameEvents::PlayerDead);  // the death counter drops the held item
    h_->Step();
    EXPECT_FALSE(Shown("IcoShoot"));
    EXPECT_FALSE(Shown("IcoBullet"));
    EXPECT_TRUE(Shown("gm_Pistol"));
    ExpectNear(Any("gm_Pistol")->transform().position(), kAnchorAt, "pistol");
    EXPECT_EQ(VariblesGlobal::Death, 1);
    EXPECT_EQ(engine::TextOf(h_->world(), "IcoSkullText"), "1");
}

TEST_F(HandController, TheGunShowsItsSightAndSecondCounter) {
    Load(WorldItemJson("gm_GunSMG"));
    // The two counters differ, so the 30 on the display proves that this gun reads Ammo2 and not
    // the pistol's Ammo.
    VariblesGlobal::Ammo = 3;
    VariblesGlobal::Ammo2 = 30;
    Hold("GunSMG", "gm_GunSMG");
    EXPECT_TRUE(Shown("IcoAim"));
    EXPECT_EQ(engine::TextOf(h_->world(), "IcoBulletText"), "30");
    RequestDrop();
    h_->Step();
    for (const char* icon : {"IcoShoot", "IcoBullet", "IcoAim"}) EXPECT_FALSE(Shown(icon)) << icon;
}

TEST_F(HandController, TheArmHidesWhileTheDynamiteIsHeld) {
    Load(WorldItemJson("gm_dinamit"));
    // Only the arm's renderer is switched, so the check looks at the component and not at whether
    // the object is active.
    auto* arm = Any("newArm")->GetComponent<engine::MeshRenderer>();
    Hold("Dinamit", "gm_dinamit");
    EXPECT_FALSE(arm->enabled());
    // Dropping must switch the renderer back on, or the arm would stay invisible for the next
    // item.
    RequestDrop();
    h_->Step();
    EXPECT_TRUE(arm->enabled());
}

TEST_F(HandController, TheCodeTabletShowsTheCurrentCode) {
    Load(WorldItemJson("gm_tabcode"));
    VariblesGlobal::CODEnumberGenerate = "4821";
    Hold("Code", "gm_tabcode");
    EXPECT_EQ(Any("FPS_textcode")->GetComponent<engine::TextMesh>()->text, "4821");
    // The code changes while the tablet is in the hand, so the text must be refreshed on later
    // frames too and not only at the pick-up.
    VariblesGlobal::CODEnumberGenerate = "1093";
    h_->Step();
    EXPECT_EQ(Any("FPS_textcode")->GetComponent<engine::TextMesh>()->text, "1093");
}

TEST_F(HandController, CarriedMeatWaitsHiddenWhereTheDogIsSent) {
    Load(WorldItemJson("gm_meat"));
    // While the meat is carried its hidden world object is kept at this point; the drop then
    // overrides it with the anchor.
    VariblesGlobal::game2_meatCoor = Vec3(5, 0, -3);
    Hold("meat", "gm_meat");
    Any("gm_meat")->SetActive(true);  // nothing may bring it out while it is carried
    h_->Step();
    EXPECT_FALSE(Shown("gm_meat"));
    ExpectNear(Any("gm_meat")->transform().position(), Vec3(5, 0, -3), "meat while carried");
    RequestDrop();
    h_->Step();
    EXPECT_TRUE(Shown("gm_meat"));
    ExpectNear(Any("gm_meat")->transform().position(), kAnchorAt, "meat dropped");
}

// ---------------------------------------------------------------- poses

TEST_F(HandController, OnePoseAtATimeAndADropLetsTheNextPickUpApplyItsPoseAgain) {
    // Two keys share one pose, which is what the second half of the test needs.
    Load(WorldItemJson("gm_KeyRed") + WorldItemJson("gm_KeyGreen", {-4, 0.5f, 4}));
    EXPECT_TRUE(poses().GetBool("pistol")) << "the hand starts in the pistol pose";
    Hold("KeyRed", "gm_KeyRed");
    // Goes through every pose and expects exactly the key's to be set, so the pistol pose from the
    // start must have been cleared.
    for (std::string_view pose : kHandPoses) EXPECT_EQ(poses().GetBool(pose), pose == "keypos") << pose;

    RequestDrop();
    h_->Step();
    // Changed behind the controller's back. If it still remembered the pose from before the drop,
    // it would see no change for the second key and leave the flag false.
    poses().SetBool("keypos", false);  // the hand drifted out of the pose meanwhile
    Hold("KeyGreen", "gm_KeyGreen");
    EXPECT_TRUE(poses().GetBool("keypos")) << "the same pose as before is set again after a drop";
}

// ---------------------------------------------------------------- withdrawn items

struct WithdrawCase {
    // The name held in SelectObject; the field after it names the world object that is hidden
    // during the carrying.
    const char* selection;
    const char* worldItem;
    const char* usedBy;  // the object the item's use leaves in the world; null: petrol poured
    bool used;
    friend void PrintTo(const WithdrawCase& c, std::ostream* os) { *os << c.selection << (c.used ? " used" : " dropped"); }
};

// Each case empties the hand in the same way; only the trace left in the world tells a use from a
// plain loss of the item.
class Withdraw : public testrig::Stage, public ::testing::WithParamInterface<WithdrawCase> {};

// The item's use empties the hand; the next frame plays the put sound, sees the
// use and leaves the world item where it is instead of putting it at the anchor.
TEST_P(Withdraw, AnItemUsedUpInTheWorldDoesNotComeBack) {
    const WithdrawCase& c = GetParam();
    Load(WorldItemJson(c.worldItem));
    Hold(c.selection, c.worldItem);
    if (c.used) {
        // Petrol leaves no object behind, so its use is told by the carBenzin flag instead.
        if (c.usedBy)
            h_->world().CreateObject(c.usedBy);
        else
            VariblesGlobal::carBenzin = 1;
    }
    // Clears the selection directly, without a drop request, as using an item does.
    VariblesGlobal::SelectObject.clear();
    h_->Step();
    EXPECT_EQ(Puts(), 1u);
    // With a trace of its use the item stays hidden; without one it has to come back into the
    // world, or it would be lost.
    EXPECT_EQ(Shown(c.worldItem), !c.used);
    EXPECT_FALSE(hand().HeldModel(c.selection)->activeSelf());
    EXPECT_FALSE(Shown("FPSHand2"));
    EXPECT_FALSE(Shown("IcoDropDown"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    // Three more frames make sure that the emptied hand is handled once and the sound is not
    // repeated.
    h_->Step(3);
    EXPECT_EQ(Puts(), 1u);
}

// The last row is the counterpart of the first: the same wheel without the fitted one, so it must
// reappear. The petrol can carries a null object and takes the flag's path.
INSTANTIATE_TEST_SUITE_P(
    Items, Withdraw,
    ::testing::Values(WithdrawCase{"wheel1", "gm_wheel1", "NormalCar1_FrontLeftWheel", true},
                      WithdrawCase{"wheel2", "gm_wheel2", "NormalCar1_FrontRightWheel", true},
                      WithdrawCase{"Wood", "gm_wood", "set_wood", true},
                      WithdrawCase{"jerrycan", "gm_jerrycan", nullptr, true},
                      WithdrawCase{"wheel1", "gm_wheel1", "NormalCar1_FrontLeftWheel", false}),
    [](const auto& info) { return std::string(info.param.selection) + (info.param.used ? "Used" : "Dropped"); });

// The hand does not search the scene every frame; whichever way the fitted
// wheel comes to exist, the frame after it does the wheel leaves the hand.
enum class Appears { Switched, Renamed, ParentSwitched };

// Covers three changes that can make a named object findable: its own switch, its name, and the
// switch of its parent.
class WithdrawnWhen : public testrig::Stage, public ::testing::WithParamInterface<Appears> {};

TEST_P(WithdrawnWhen, TheFittedWheelAppearsAnyWay) {
    Load(WorldItemJson("gm_wheel1") + R"(, {"name": "Car", "children": [{"name": "Spare"}]})");
    engine::GameObject* car = Any("Car");
    engine::GameObject* spare = Any("Spare");
    // For Switched the spare has its final name from the start but is switched off below; in the
    // other two cases it gets the name later.
    if (GetParam() == Appears::Switched) spare->SetName("NormalCar1_FrontLeftWheel");
    // Switched turns off the spare itself, ParentSwitched the car above it, and Renamed leaves
    // both on.
    if (GetParam() != Appears::Renamed) (GetParam() == Appears::Switched ? spare : car)->SetActive(false);
    Hold("wheel1", "gm_wheel1");
    h_->Step(3);
    // Confirms that the wheel is still in the hand after the preparation, so that its later loss
    // is due to the change made below.
    ASSERT_EQ(VariblesGlobal::SelectObject, "wheel1");
    switch (GetParam()) {
        case Appears::Switched: spare->SetActive(true); break;
        case Appears::Renamed: spare->SetName("NormalCar1_FrontLeftWheel"); break;
        case Appears::ParentSwitched:
            spare->SetName("NormalCar1_FrontLeftWheel");
            // The name is right now, but the parent is off. This step proves that renaming alone
            // is not enough, before the parent is switched on.
            h_->Step();
            ASSERT_EQ(VariblesGlobal::SelectObject, "wheel1") << "under a switched-off parent it is not there yet";
            car->SetActive(true);
            break;
    }
    // A single frame has to be enough in all three cases.
    h_->Step();
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    EXPECT_FALSE(Shown("FPS_wheel"));
}

INSTANTIATE_TEST_SUITE_P(Ways, WithdrawnWhen,
                         ::testing::Values(Appears::Switched, Appears::Renamed, Appears::ParentSwitched));

// The left place is already filled before the second wheel is picked up. Each wheel must look only
// for its own place, although both share the held model FPS_wheel.
TEST_F(HandController, TheOtherWheelIsNotWithdrawnByTheFirstOnesPlace) {
    Load(WorldItemJson("gm_wheel2"));
    h_->world().CreateObject("NormalCar1_FrontLeftWheel");
    Hold("wheel2", "gm_wheel2");
    EXPECT_TRUE(Shown("FPS_wheel"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "wheel2");
}

// ---------------------------------------------------------------- consumables

struct ConsumableCase {
    // These items have no world object waiting for them, so Hold is called with the selection
    // alone.
    const char* selection;
    const char* copy;  // the template a drop copies into the world
    bool usedUp;       // ActionDropDown 3 instead of a drop
    friend void PrintTo(const ConsumableCase& c, std::ostream* os) { *os << c.selection << (c.usedUp ? " used up" : " dropped"); }
};

class Consumable : public testrig::Stage, public ::testing::WithParamInterface<ConsumableCase> {};

// Using up and dropping both empty the hand and clear the request; they differ in whether a copy
// is created and whether the put sound plays.
TEST_P(Consumable, UsingUpEmptiesTheHandAndDroppingMakesANewCopyAtTheAnchor) {
    const ConsumableCase& c = GetParam();
    // Crate and Fan serve as the candle and pumpkin templates, which lets the count show that the
    // configured template was used. The skull's template is not given here.
    Load("", R"(, "_LoadCandle": "Objects/Crate", "_LoadGoldPumpkin": "Objects/Fan", "_BoneHand": "Bone")");
    Hold(c.selection);
    if (c.usedUp)
        VariblesGlobal::ActionDropDown = 3;
    else
        RequestDrop();
    h_->Step();
    EXPECT_EQ(h_->CreatedCount(c.copy), c.usedUp ? 0u : 1u);
    // The copy is the last object created. For Horcrux the model in the hand was made earlier,
    // under a different template.
    if (!c.usedUp) ExpectNear(h_->created().back().object->transform().position(), kAnchorAt, c.copy);
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 0);
    EXPECT_FALSE(Shown("IcoDropDown"));
    // Further frames must not create a second copy or play the sound again.
    h_->Step(3);
    EXPECT_EQ(Puts(), c.usedUp ? 0u : 1u) << "a used-up item is not put anywhere";
    EXPECT_EQ(h_->CreatedCount(c.copy), c.usedUp ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Items, Consumable,
                         ::testing::Values(ConsumableCase{"Horcrux", "Objects/SkullKrestraj", true},
                                           ConsumableCase{"Horcrux", "Objects/SkullKrestraj", false},
                                           ConsumableCase{"Candle", "Objects/Crate", true},
                                           ConsumableCase{"Candle", "Objects/Crate", false},
                                           ConsumableCase{"GoldPumpkin", "Objects/Fan", false}),
                         [](const auto& info) {
                             // The same selection occurs in two cases, and test names must be
                             // unique, so the outcome is added to the name.
                             return std::string(info.param.selection) + (info.param.usedUp ? "UsedUp" : "Dropped");
                         });

TEST_F(HandController, TheSkullSitsInTheHandBoneWithoutTheHand) {
    Load("", R"(, "_BoneHand": "Bone")");
    Hold("Horcrux");
    EXPECT_EQ(h_->CreatedCount("Objects/SkullKrestrajFPS"), 1u);
    // Get gives the object while it exists and null once it is gone, which the end of this test
    // relies on.
    engine::GameObject* skull = hand().gm_SkullKrestraj.Get();
    ASSERT_NE(skull, nullptr);
    EXPECT_EQ(skull->transform().parent(), &Any("Bone")->transform());
    ExpectNear(skull->transform().localPosition(), Vec3(0.4f, -0.3f, 0.8f), "skull in the hand");
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped before comparing with 1.
    EXPECT_NEAR(std::abs(glm::dot(skull->transform().localRotation(), engine::EulerDegrees({0, -150, 0}))), 1.f, 1e-5f);
    // The skull brings its own picture of being held, so the usual hand stays hidden while the
    // drop button still appears.
    EXPECT_FALSE(Shown("FPSHand2"));
    EXPECT_TRUE(Shown("IcoDropDown"));
    h_->Step(5);
    // The model is created at the pick-up and then kept; making it every frame would raise this
    // count.
    EXPECT_EQ(h_->CreatedCount("Objects/SkullKrestrajFPS"), 1u) << "one skull for as long as it is held";
    VariblesGlobal::ActionDropDown = 3;
    h_->Step();
    // Both ways of reaching the skull are checked: the controller's own reference and the search
    // by name.
    EXPECT_EQ(hand().gm_SkullKrestraj.Get(), nullptr);
    EXPECT_EQ(Any("SkullKrestrajFPS"), nullptr);
}

// A name without a row in the item table must not break the controller: nothing is shown, but the
// selection itself is left as it was.
TEST_F(HandController, AnUnknownSelectionShowsAnEmptyHand) {
    Load();
    Hold("Banana");
    EXPECT_FALSE(Shown("FPSHand2"));
    EXPECT_FALSE(Shown("IcoDropDown"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "Banana");
}

}  // namespace
}  // namespace game
