// Chapter 1's ways out: the car's click order and what each wrong click says,
// the front door with three padlocks broken and with four, the second car, and
// the Halloween hunt holding every route but the second car back below 15 pumpkins.
#include "game/chapters/game/Chapter1Exits.h"
#include "game/core/HalloweenGlobal.h"
#include "tests/game/world/escape/RouteRoom.h"

namespace game {
namespace {

using Texts = VariblesGlobalText;

class Chapter1Exits : public testing::RouteRoom {
protected:
    void LoadCar() {
        Load(R"({"name": "NormalCar1_FrontLeftWheel", "position": [-1, 0.3, 3]},
                {"name": "NormalCar1_FrontRightWheel", "position": [1, 0.3, 3]},)" +
             Thing("Car", "ActionCar", 3.f));
    }
    void LoadDoor() { Load(Thing("ExitDoor", "doorExit2Final", 2.f)); }
    void LoadSecondCar() { Load(Thing("OldCar", "ActionCar2", 3.f)); }
};

TEST_F(Chapter1Exits, TheCarHidesItsFittedWheelsAndStartsFromNothing) {
    VariblesGlobal::carKoleso = 2;
    VariblesGlobal::carBenzin = 1;
    LoadCar();
    EXPECT_FALSE(Active("NormalCar1_FrontLeftWheel"));
    EXPECT_FALSE(Active("NormalCar1_FrontRightWheel"));
    EXPECT_EQ(VariblesGlobal::carKoleso, 0);
    EXPECT_EQ(VariblesGlobal::carBenzin, 0);
}

// Each click fits or pours what is held and then says the first thing still
// missing: wheels, petrol, then the key.
TEST_F(Chapter1Exits, EachClickOnTheCarFitsWhatIsHeldAndSaysWhatIsStillMissing) {
    LoadCar();
    const struct {
        const char* held;
        const std::string* says;  // null: drives away
        int wheels, petrol;
        bool left, right;
    } clicks[] = {
        {"", &Texts::Text5, 0, 0, false, false},
        {"jerrycan", &Texts::Text5, 0, 1, false, false},  // petrol before the wheels is poured all the same
        {"wheel2", &Texts::Text5, 1, 1, false, true},
        {"keycar", &Texts::Text5, 1, 1, false, true},     // the key is no use on three wheels
        {"wheel1", &Texts::Text7, 2, 1, true, true},      // the last wheel: petrol is in, the key is missing
        {"keycar", nullptr, 2, 1, true, true},
    };
    size_t popups = 0;
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string("holding \"") + c.held + "\"");
        VariblesGlobal::SelectObject = c.held;
        PressRelease("Car");
        EXPECT_EQ(VariblesGlobal::carKoleso, c.wheels);
        EXPECT_EQ(VariblesGlobal::carBenzin, c.petrol);
        EXPECT_EQ(Active("NormalCar1_FrontLeftWheel"), c.left);
        EXPECT_EQ(Active("NormalCar1_FrontRightWheel"), c.right);
        if (c.says) {
            EXPECT_EQ(Popups(), ++popups) << "said on every click, over what is still up";
            EXPECT_EQ(VariblesGlobal::infoboxText, *c.says);
            // What was fitted or poured has left the hand; the key stays in it.
            if (std::string(c.held) != "keycar") {
                EXPECT_EQ(VariblesGlobal::SelectObject, "");
            }
        }
        h().Step();
        EXPECT_EQ(Scene(), c.says ? kRoom : "final");
    }
}

TEST_F(Chapter1Exits, TheSecondWheelOnACarWithOneSaysPetrolInTheSameClick) {
    LoadCar();
    VariblesGlobal::SelectObject = "wheel1";
    Click("Car");
    VariblesGlobal::SelectObject = "wheel2";
    Click("Car");
    EXPECT_EQ(VariblesGlobal::carKoleso, 2);
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text6);
    EXPECT_EQ(Popups(), 2u);
}

TEST_F(Chapter1Exits, DrivingAwayRecordsTheCarVariantEvenAfterAnEarlierDoorEscape) {
    VariblesGlobal::game1_Final = 1;  // the door was used earlier in this run
    VariblesGlobal::Level = 3;
    LoadCar();
    VariblesGlobal::carKoleso = 2;
    VariblesGlobal::carBenzin = 1;
    VariblesGlobal::SelectObject = "keycar";
    PressRelease("Car");
    EXPECT_EQ(OverlayParent(), "ChapterCanvas");
    EXPECT_EQ(h().CreatedCount("Sound/SoundComplete"), 1u);
    h().Step();
    EXPECT_EQ(Scene(), "final");
    EXPECT_EQ(VariblesGlobal::game1_Final, 0);
    EXPECT_EQ(VariblesGlobal::Achievement1, 1);
    EXPECT_EQ(VariblesGlobal::Level, 3) << "the chapter reached is never lowered";
}

TEST_F(Chapter1Exits, TheCarIsOutOfReachFromFiveMetresOn) {
    LoadCar();
    MovePlayer({0.f, 0.f, -2.5f});
    VariblesGlobal::SelectObject = "wheel1";
    Click("Car");
    EXPECT_EQ(VariblesGlobal::carKoleso, 0);
    EXPECT_EQ(Popups(), 0u);
}

TEST_F(Chapter1Exits, TheFrontDoorDoesNothingAtAllWithAPadlockLeft) {
    LoadDoor();
    VariblesGlobal::BlueZamok = 3;
    Click("ExitDoor");
    EXPECT_EQ(Scene(), kRoom);
    EXPECT_EQ(Popups(), 0u);
    EXPECT_EQ(h().CreatedCount("UI/PanelLoad"), 0u);
    EXPECT_EQ(VariblesGlobal::Achievement6, 0);
}

TEST_F(Chapter1Exits, TheFrontDoorWithFourPadlocksBrokenLeadsToTheWalkingFinale) {
    LoadDoor();
    VariblesGlobal::BlueZamok = 4;
    PressRelease("ExitDoor");
    EXPECT_EQ(OverlayParent(), "ChapterCanvas");
    EXPECT_EQ(h().CreatedCount("Sound/SoundComplete"), 0u);
    h().Step();
    EXPECT_EQ(Scene(), "final");
    EXPECT_EQ(VariblesGlobal::game1_Final, 1);
    EXPECT_EQ(VariblesGlobal::Achievement6, 1);
    EXPECT_EQ(VariblesGlobal::Level, 1);
}

TEST_F(Chapter1Exits, TheSecondCarNeedsOnlyItsKeyAndIgnoresThePumpkinHunt) {
    LoadSecondCar();
    Click("OldCar");
    Click("OldCar");  // the first message is still up
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text7);

    VariblesGlobal::GameModeHelloween = 1;
    VariblesGlobal::SelectObject = "keycar2";
    PressRelease("OldCar");
    EXPECT_EQ(h().CreatedCount("Sound/SoundComplete"), 1u);
    h().Step();
    EXPECT_EQ(Scene(), "final");
    EXPECT_EQ(VariblesGlobal::Level, 1);
    EXPECT_EQ(VariblesGlobal::game1_Final, 0);
}

// ---------------------------------------------------------------- the pumpkin hunt

TEST_F(Chapter1Exits, DuringTheHuntFourteenPumpkinsKeepTheCarAndTheDoorShutFifteenOpenThem) {
    for (const std::string route : {"Car", "ExitDoor"}) {
        for (int pumpkins : {14, 15}) {
            SCOPED_TRACE(route + " with " + std::to_string(pumpkins));
            NewRoom();
            VariblesGlobal::GameModeHelloween = 1;
            if (route == "Car") LoadCar();
            else LoadDoor();
            HalloweenGlobal::PumkinBreakCol = pumpkins;
            VariblesGlobal::carKoleso = 2;
            VariblesGlobal::carBenzin = 1;
            VariblesGlobal::BlueZamok = 4;
            VariblesGlobal::SelectObject = "keycar";
            PressRelease(route);
            if (pumpkins == 14) {
                EXPECT_EQ(VariblesGlobal::infoboxText, "You need to smash 15 pumpkins. Smashed pumpkins: 14");
                EXPECT_EQ(h().CreatedCount("UI/PanelLoad"), 0u);
            } else {
                // During the hunt the door's overlay goes under the HUD found by name.
                EXPECT_EQ(OverlayParent(), route == "Car" ? "ChapterCanvas" : "Canvas");
            }
            h().Step();
            EXPECT_EQ(Scene(), pumpkins == 14 ? kRoom : "final");
        }
    }
}

}  // namespace
}  // namespace game
