// The routes of the other chapters, each on a small fixture: the boat, the
// broken ladder and its repair, the climb, the board over the hole, the cell
// buttons and the gate blown with the dynamite; and the pumpkins themselves.
#include "engine/core/Primitives.h"
#include "game/chapters/game2/Chapter2Routes.h"
#include "game/chapters/game3/CellDoorButtons.h"
#include "game/core/EventManager.h"
#include "game/core/HalloweenGlobal.h"
#include "game/world/escape/Ladders.h"
#include "tests/game/world/escape/RouteRoom.h"

namespace game {
namespace {

using Texts = VariblesGlobalText;

class OtherRoutes : public testing::RouteRoom {
protected:
    // Calls the behaviours' trigger hook as a body entering their volume would.
    void Enter(const std::string& name, const std::string& body) {
        // The entering body must carry a collider. A failed assertion leaves this helper only, and
        // the calling test goes on.
        engine::Collider* collider = Obj(body).GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        // Physics is bypassed: the hook runs at once, wherever the two objects stand, and no step
        // is taken. Components that are not behaviours, such as colliders, are skipped by the
        // cast.
        for (const auto& c : Obj(name).components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->OnTriggerEnter(*collider);
    }
    // Has no position or Rigidbody, since it is meant to be handed to Enter and not to move into
    // anything.
    static std::string Body(const std::string& name, const std::string& tag) {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "colliders": [{"shape": "sphere"}]})";
    }
};

// ---------------------------------------------------------------- the boat

TEST_F(OtherRoutes, TheBoatWantsItsPaddleThenSailsForTheSecondFinale) {
    Load(Thing("Canoe", "canoe", 3.f));
    VariblesGlobal::SelectObject = "Axe";
    Click("Canoe");
    Click("Canoe");
    EXPECT_EQ(Popups(), 1u) << "said only while no popup is up";
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text46);

    // Starts at 1 so that the 0 expected below must have been written by the boat route.
    VariblesGlobal::game2_Final = 1;
    VariblesGlobal::SelectObject = "canoePaddle";
    PressRelease("Canoe");
    // Looked at before the step, because after it the scene is already the finale.
    EXPECT_EQ(OverlayParent(), "ChapterCanvas");
    EXPECT_EQ(h().CreatedCount("Sound/SoundComplete"), 1u);
    h().Step();
    EXPECT_EQ(Scene(), "final2");
    EXPECT_EQ(VariblesGlobal::game2_Final, 0);
    EXPECT_EQ(VariblesGlobal::Achievement3, 1);
    EXPECT_EQ(VariblesGlobal::Level, 2);
}

// ---------------------------------------------------------------- the gate

class BlownGate : public OtherRoutes {
protected:
    // The dynamite lying 2 m from the player, the fence at fenceZ; the chapter's
    // escape listening when listening is set.
    void LoadGate(float fenceZ, bool listening = true) {
        // A fenceZ of 4 counts as near enough to light the dynamite and 6 as too far. The scene
        // holds the listener as a separate object, so a test can leave it out.
        Load(R"({"name": "Registry", "components": [{"type": "LoadGame0"}]},
                {"name": "Zabor1", "position": [0, 0, )" +
             std::to_string(fenceZ) + "]}," + Thing("gm_dinamit", "Dinamit", 2.f) +
             (listening ? "," + Thing("Gate", "Game3BlownGate", 0.f) : ""));
        // Has to follow Load; filled earlier, the test's texts would be overwritten by the
        // registry.
        FillTexts();  // the registry filled the tables from the game's own texts
        // The lighter is in hand from the start, so the tests vary only the fence, the listener
        // and the pumpkins.
        VariblesGlobal::SelectObject = "lighter";
    }
};

TEST_F(BlownGate, TheDynamiteLitByTheFenceLeadsToTheThirdFinaleWithoutFanfare) {
    LoadGate(4.f);
    PressRelease("gm_dinamit");
    EXPECT_EQ(OverlayParent(), "ChapterCanvas");
    h().Step();
    EXPECT_EQ(Scene(), "final3");
    EXPECT_EQ(VariblesGlobal::Achievement8, 1);
    EXPECT_EQ(VariblesGlobal::Level, 3);
    // The boat earns this sound and the gate does not.
    EXPECT_EQ(h().CreatedCount("Sound/SoundComplete"), 0u);
}

TEST_F(BlownGate, FarFromTheFenceTheDynamiteOnlyAsksToBePlacedThere) {
    LoadGate(6.f);
    Click("gm_dinamit");
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text66);
    EXPECT_EQ(Scene(), kRoom);
}

TEST_F(BlownGate, ASceneWithoutTheGateEscapeStaysWhereItIs) {
    // Everything else is as in the successful case, which shows that the dynamite alone does not
    // change the scene: the Game3BlownGate object does.
    LoadGate(4.f, /*listening=*/false);
    Click("gm_dinamit");
    EXPECT_EQ(Scene(), kRoom);
    EXPECT_EQ(VariblesGlobal::Achievement8, 0);
}

TEST_F(BlownGate, DuringTheHuntTheGateNeedsMoreThanFourteenPumpkins) {
    for (int pumpkins : {14, 15}) {
        SCOPED_TRACE(pumpkins);
        // A fresh room for each count, so the popup and the scene of the first pass cannot leak
        // into the second.
        NewRoom();
        VariblesGlobal::GameModeHelloween = 1;
        LoadGate(4.f);
        // Set after loading, since loading can reset the count, as the pumpkin test further down
        // shows. The two values sit on either side of the limit: 14 is refused and 15 passes.
        HalloweenGlobal::PumkinBreakCol = pumpkins;
        Click("gm_dinamit");
        if (pumpkins == 14) {
            EXPECT_EQ(VariblesGlobal::infoboxText, "You need to smash 15 pumpkins. Smashed pumpkins: 14");
        }
        EXPECT_EQ(Scene(), pumpkins == 14 ? kRoom : "final3");
    }
}

TEST_F(OtherRoutes, DuringTheHuntTheBoatNeedsFifteenPumpkins) {
    for (int pumpkins : {14, 15}) {
        SCOPED_TRACE(pumpkins);
        NewRoom();
        VariblesGlobal::GameModeHelloween = 1;
        Load(Thing("Canoe", "canoe", 3.f));
        HalloweenGlobal::PumkinBreakCol = pumpkins;
        // The paddle is in hand both times, so the pumpkin count alone decides.
        VariblesGlobal::SelectObject = "canoePaddle";
        Click("Canoe");
        if (pumpkins == 14) {
            EXPECT_EQ(VariblesGlobal::infoboxText, "You need to smash 15 pumpkins. Smashed pumpkins: 14");
        }
        EXPECT_EQ(Scene(), pumpkins == 14 ? kRoom : "final2");
    }
}

// ---------------------------------------------------------------- ladders

TEST_F(OtherRoutes, TheBrokenLadderNeedsTheHammerAndNailsAndBecomesTheLongOne) {
    // The whole ladder is already in the scene, and the broken one hides it on loading until the
    // repair.
    Load(R"({"name": "ladderLong811u82", "position": [0, 0, 3]},)" + Thing("Broken", "ladderBroken", 3.f));
    EXPECT_FALSE(Active("ladderLong811u82"));

    const struct {
        const char* held;
        int nails;
    } missing[] = {{"Molotok", 0}, {"Axe", 1}, {"", 1}};
    for (const auto& m : missing) {
        VariblesGlobal::SelectObject = m.held;
        VariblesGlobal::game2_Gvozdi = m.nails;
        Click("Broken");
        EXPECT_TRUE(Active("Broken"));
    }
    EXPECT_EQ(Popups(), 1u) << "said only while no popup is up";
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text44);

    // The last row left one nail in stock, so picking up the hammer is all that changes before
    // this click succeeds.
    VariblesGlobal::SelectObject = "Molotok";
    Click("Broken");
    EXPECT_TRUE(Active("ladderLong811u82"));
    EXPECT_TRUE(Gone("Broken"));
    EXPECT_EQ(h().CreatedCount("Sound/SoundComplete"), 1u);
    // Neither the tool nor the nails are used up by the repair.
    EXPECT_EQ(VariblesGlobal::SelectObject, "Molotok");
    EXPECT_EQ(VariblesGlobal::game2_Gvozdi, 1);
}

class Climb : public OtherRoutes {
protected:
    // The ladder stands where the climb starts; the top is 5 m up.
    void LoadLadder(const std::string& fields = "") {
        // tp_ladder marks where the climb ends, at height 6. The player is put 1 m in front of the
        // ladder at height 1.
        Load(R"({"name": "tp_ladder", "position": [-89.5, 6, -88]},
                {"name": "Ladder", "position": [-89.54, 0, -90.31], "components": [{"type": "ladder")" +
             (fields.empty() ? "" : ", " + fields) + "}]}");
        MovePlayer({-89.54f, 1.f, -91.31f});
    }
    engine::GameObject* Camera(const char* path) {
        // Takes the first object made from this template. Null can mean that it was never made or
        // that it is gone again, so the test checks the created count first.
        for (const auto& made : h().created())
            if (made.path == path) return made.object.Get();
        return nullptr;
    }
};

TEST_F(Climb, AClickMakesOneClimbingCameraThatPutsThePlayerAtTheTop) {
    LoadLadder();
    Click("Ladder");
    // The created count must stay at 1: a second click during the climb starts no second camera.
    Click("Ladder");  // a climb is under way
    ASSERT_EQ(h().CreatedCount("CameraLaddern"), 1u);
    engine::GameObject* camera = Camera("CameraLaddern");
    ASSERT_NE(camera, nullptr);
    const float startY = camera->transform().position().y;
    EXPECT_NEAR(startY, 2.2f, 0.05f);
    EXPECT_NEAR(camera->transform().position().x, -89.54f, 0.01f);

    h().StepSeconds(2.0);
    // The camera rises by 0.9 m a second, so two seconds take it from about 2.2 to about 4.0.
    EXPECT_NEAR(camera->transform().position().y, startY + 0.9f * 2.f, 0.1f);
    // After 4.1 s in all the climb is over: the camera has been removed and the player stands at
    // the height of tp_ladder.
    h().StepSeconds(2.1);
    EXPECT_EQ(Camera("CameraLaddern"), nullptr);
    EXPECT_NEAR(h().Find("FPSController")->transform().position().y, 6.f, 0.01f);

    // From the top there is no climbing again.
    Click("Ladder");
    // The player is now about 6.4 m from the ladder's origin, nearly all of it height, and the
    // click makes no new camera.
    EXPECT_EQ(h().CreatedCount("CameraLaddern"), 1u);
}

TEST_F(Climb, TheNewYearLadderMakesItsOwnCamera) {
    LoadLadder(R"("climbCamera": "CameraLadderNewYear")");
    Click("Ladder");
    EXPECT_EQ(h().CreatedCount("CameraLadderNewYear"), 1u);
    // The field replaces the default camera; it does not add a second one.
    EXPECT_EQ(h().CreatedCount("CameraLaddern"), 0u);
}

// ---------------------------------------------------------------- the hole in the floor

TEST_F(OtherRoutes, TheBoardGoesOverTheHoleOnAReleaseWithinFourMetres) {
    // The board starts in place over the hole but is hidden on loading, and a successful release
    // shows it.
    Load(R"({"name": "set_wood", "position": [0, 0, 3]},)" +
         Thing("Hole", "ActionWood", 3.f, "", R"("mesh": {"shape": "box"})"));
    EXPECT_FALSE(Active("set_wood"));
    VariblesGlobal::SelectObject = "Wood";

    // The press counts from anywhere; a release out of reach does nothing.
    MovePlayer({0.f, 0.f, -6.f});
    Press("Hole");
    Release("Hole");
    EXPECT_FALSE(Active("set_wood"));

    // This press is still made from 9 m. Only the player's place at the release counts, which by
    // then is 3 m from the hole.
    Press("Hole");
    MovePlayer({0.f, 0.f, 0.f});
    Release("Hole");
    EXPECT_TRUE(Active("set_wood"));
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    // The hole's object stays in the scene and only its mesh is switched off.
    EXPECT_FALSE(Obj("Hole").GetComponent<engine::MeshRenderer>()->enabled());
}

// ---------------------------------------------------------------- the cell buttons

TEST_F(OtherRoutes, EachCellButtonSlidesItsDoorAndBackAndAnswersOnlyTheGunsBullets) {
    Load(R"({"name": "DoorTurma22yy1", "position": [5, 0, 2]},
            {"name": "DoorTurma22yy0", "position": [6, 0, 2]},)" +
         Thing("Button1", "Button1Door", 1.f) + "," + Thing("Button2", "Button2Door", 1.5f) + "," +
         Body("Bullet", "bullet"));
    // Looks the door up at each call, so every check reads its current position.
    const auto z = [&](const char* door) { return Obj(door).transform().position().z; };

    Click("Button1");
    // The two doors slide in opposite directions along z: this one from 2 to 0.6, the other from 2
    // to 3.4.
    EXPECT_FLOAT_EQ(z("DoorTurma22yy1"), 2.f - 1.4f);
    Click("Button2");
    EXPECT_FLOAT_EQ(z("DoorTurma22yy0"), 2.f + 1.4f);
    EXPECT_EQ(h().CreatedCount("Sound/SoundDoor2"), 2u);

    // The same bullet body is used both times. What the player holds decides whether it counts,
    // and the Pistol does not.
    VariblesGlobal::SelectObject = "Pistol";
    Enter("Button1", "Bullet");
    EXPECT_FLOAT_EQ(z("DoorTurma22yy1"), 2.f - 1.4f);
    VariblesGlobal::SelectObject = "GunSMG";
    Enter("Button1", "Bullet");
    // The accepted bullet toggles like a click, so the open door slides back to where it started.
    EXPECT_FLOAT_EQ(z("DoorTurma22yy1"), 2.f);
    EXPECT_EQ(Behaviour<Button1Door>("Button1").State, 0);
    // Two clicks and one accepted bullet; the ignored one made no sound.
    EXPECT_EQ(h().CreatedCount("Sound/SoundDoor2"), 3u);
}

// ---------------------------------------------------------------- the pumpkins

TEST_F(OtherRoutes, PumpkinsBreakUnderTheRightToolsOrABulletAndCountThemselves) {
    std::string pumpkins = Body("Bullet", "bullet");
    for (int i = 0; i < 5; ++i) pumpkins += "," + Thing("P" + std::to_string(i), "PumkinBreak", 2.f);
    // A leftover count that loading a scene with pumpkins must bring back to 0.
    HalloweenGlobal::PumkinBreakCol = 7;  // from an earlier scene
    Load(pumpkins);
    EXPECT_EQ(HalloweenGlobal::PumkinBreakCol, 0);

    // A tool that breaks nothing: the pumpkin stays and the player is told so.
    VariblesGlobal::SelectObject = "map";
    Click("P0");
    EXPECT_TRUE(Active("P0"));
    EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text78);

    const char* breakers[] = {"Axe", "Molotok", "Crowbar", "Knife"};
    // Each tool gets its own pumpkin, and the message counts up from 1 to 4 with them.
    for (int i = 0; i < 4; ++i) {
        VariblesGlobal::SelectObject = breakers[i];
        Click("P" + std::to_string(i));
        EXPECT_TRUE(Gone("P" + std::to_string(i))) << breakers[i];
        EXPECT_EQ(VariblesGlobal::infoboxText, "Smashed pumpkins: " + std::to_string(i + 1));
    }
    // The Knife is still in hand, so a bullet breaks a pumpkin without a gun being held.
    Enter("P4", "Bullet");
    Enter("P4", "Bullet");  // a second hit in the same frame breaks nothing more
    // Enter takes no step itself, so one is taken here before the pumpkin is looked for.
    h().Step();
    EXPECT_TRUE(Gone("P4"));
    // Four by hand and one by the bullet. The second hit must not raise this count or any of the
    // effect counts below.
    EXPECT_EQ(HalloweenGlobal::PumkinBreakCol, 5);
    EXPECT_EQ(h().CreatedCount("PumpBoom"), 5u);
    EXPECT_EQ(h().CreatedCount("Sound/SoundBreakPump"), 5u);
    EXPECT_EQ(h().CreatedCount("BankaEnergy"), 2u) << "the 1st and the 4th leave a drink";
}

TEST_F(OtherRoutes, APumpkinsPiecesFlyApartAndAreGoneAfterSevenSeconds) {
    Load(Thing("P", "PumkinBreak", 2.f));
    VariblesGlobal::SelectObject = "Axe";
    Click("P");
    ASSERT_EQ(h().CreatedCount("PumpBoom"), 1u);
    h().StepSeconds(1.0);
    EXPECT_TRUE(Active("PumpBoom"));
    EXPECT_TRUE(Active("Piece1"));
    // Brings the total to just over 7.1 s, past the seven-second lifetime.
    h().StepSeconds(6.1);
    EXPECT_TRUE(Gone("PumpBoom"));
    // The pieces are checked by name as well as their parent effect, so none may be left behind in
    // the scene.
    EXPECT_TRUE(Gone("Piece1"));
    EXPECT_TRUE(Gone("Piece3"));
}

}  // namespace
}  // namespace game
