// Fixtures worked with a tool: what a press without the tool says, screws and
// the covers and doors they hold, red cables per chapter, blue padlocks, the
// big meat and the board.
#include "engine/physics/Rigidbody.h"
#include "game/core/EventManager.h"
#include "game/items/HandItems.h"
#include "game/items/ToolFixtures.h"
#include "tests/game/items/ItemTestScene.h"

#include <ostream>

namespace game {
namespace {

using testing::ItemTest;
using Texts = VariblesGlobalText;

class ToolFixtures : public ItemTest {
protected:
    // A part stays fixed as long as it has no Rigidbody. Adding one is how a fixture lets it go,
    // so this is the test for "loose".
    bool HasBody(const std::string& name) { return Obj(name).GetComponent<engine::Rigidbody>() != nullptr; }
    float Z(const std::string& name) { return Obj(name).transform().position().z; }
    float Y(const std::string& name) { return Obj(name).transform().position().y; }
    // A solid part some fixture holds in place, with the behaviour given if any.
    static std::string Part(const std::string& name, float z, float y = 0.f, const std::string& type = "",
                            const std::string& fields = "") {
        // Built by hand as JSON, so the name and the fields go in unescaped and must already be
        // valid there.
        std::string json = R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(y) + ", " +
                           std::to_string(z) + R"(], "colliders": [{"shape": "box", "size": [0.5, 0.5, 0.1]}])";
        // With type "Krishka" and no fields this adds a component holding just the type; fields,
        // if given, follow after a comma. Without a type the part gets a collider and no
        // behaviour.
        if (!type.empty())
            json += R"(, "components": [{"type": ")" + type + "\"" + (fields.empty() ? "" : ", " + fields) + "}]";
        return json + "}";
    }
};

// ---------------------------------------------------------------- without the tool

TEST_F(ToolFixtures, APressWithoutTheToolSaysWhatIsNeededAndDoesNothing) {
    // A row tells what one press says, whether a second press keeps quiet while that message is
    // up, and which canvas the popup hangs under. The padlock uses the chapter's canvas, the other
    // speaking fixtures the common one.
    const struct {
        const char* type;
        const std::string* text;  // null: the press is simply ignored
        bool waitsForPopup;
        const char* canvas;
    } cases[] = {
        {"meatbig", &Texts::Text49, true, "Canvas"},      {"Wood", &Texts::Text8, true, "Canvas"},
        {"screwObject", &Texts::Text17, true, "Canvas"},  {"screwObject2", &Texts::Text17, false, "Canvas"},
        {"screwObject3", &Texts::Text17, true, "Canvas"}, {"screwObject4", &Texts::Text17, true, "Canvas"},
        {"ScrewV2", &Texts::Text17, true, "Canvas"},      {"lockAB1", &Texts::Text62, false, "ChapterCanvas"},
        {"RedCabel", nullptr, false, ""},                 {"RedCabel2", nullptr, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NewRoom();
        // Starts at 1 so that the check below can see the big meat leave it alone; cutting it with
        // the knife would set it to 0.
        VariblesGlobal::MeatTablet = 1;
        Load(Item("Fixture", c.type, 2.f));
        // Something is in hand, but it is no tool for any of these fixtures, so the wrong item is
        // tested and not just the empty hand.
        VariblesGlobal::SelectObject = "map";
        Click("Fixture");
        EXPECT_EQ(Popups(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(VariblesGlobal::infoboxText, *c.text);
            EXPECT_EQ(LastPopupParent(), c.canvas);
        }
        Click("Fixture");  // the first message is still up
        // A fixture that waits stays at one popup, one that does not wait adds a second, and a
        // silent one stays at none.
        EXPECT_EQ(Popups(), !c.text ? 0u : c.waitsForPopup ? 1u : 2u);
        EXPECT_TRUE(Active("Fixture"));
        EXPECT_EQ(VariblesGlobal::MeatTablet, 1);
        // One sum covers all five counters: if any fixture had counted this press, it would no
        // longer be 0.
        EXPECT_EQ(VariblesGlobal::Wrench + VariblesGlobal::Wrench2 + VariblesGlobal::Wrench3 + VariblesGlobal::Wrench4 +
                      VariblesGlobal::BlueZamok,
                  0);
        EXPECT_EQ(h().CreatedCount("Sound/SoundAction"), 0u);
    }
}

// ---------------------------------------------------------------- screws

struct ScrewCase {
    const char* type;
    const char* target;
    // Points at the static counter this kind of screw raises, so one test body can check all four
    // kinds.
    int* counter;
    bool door;  // bursts out towards +z (the player's forward) instead of falling
};
// GoogleTest uses this to name the case in failure messages instead of printing its bytes.
void PrintTo(const ScrewCase& c, std::ostream* os) { *os << c.type; }

class Screws : public ToolFixtures, public ::testing::WithParamInterface<ScrewCase> {};

// The part is let go by the count alone, so the test stops at three to show that nothing happens
// early, then takes out the fourth.
TEST_P(Screws, ThreeScrewsLeaveTheirPartTheFourthLetsItGo) {
    const ScrewCase& c = GetParam();
    std::string objects = Part(c.target, 2.f, 1.f);
    // All four screws lie at the same distance. The order in which they are clicked is what makes
    // S3 the last.
    for (int i = 0; i < 4; ++i) objects += "," + Item("S" + std::to_string(i), c.type, 2.f);
    Load(objects);
    VariblesGlobal::SelectObject = "wrench01";

    for (int i = 0; i < 3; ++i) Click("S" + std::to_string(i));
    EXPECT_EQ(*c.counter, 3);
    EXPECT_FALSE(HasBody(c.target));
    // A cover's screw lingers hidden for a second; a door's goes at once.
    EXPECT_EQ(Gone("S0"), c.door);
    EXPECT_FALSE(Active("S0"));
    // Each cover screw plays the action sound, while door screws are silent and the door makes its
    // crash at the end.
    EXPECT_EQ(h().CreatedCount("Sound/SoundAction"), c.door ? 0u : 3u);
    h().StepSeconds(1.0);
    EXPECT_TRUE(Gone("S0"));
    EXPECT_TRUE(Active(c.target));

    Click("S3");
    EXPECT_TRUE(HasBody(c.target));
    EXPECT_EQ(h().CreatedCount("sound/SoundDoorCrash"), c.door ? 1u : 0u);
    h().StepSeconds(1.0);
    // In one second of ordinary gravity a body drops about 4.9 m, so a part that starts at height
    // 1 is well below 0.
    EXPECT_LT(Y(c.target), 0.f);  // falling
    // A door must have flown more than a metre forward from z = 2, while a cover may not drift by
    // more than a centimetre.
    if (c.door) EXPECT_GT(Z(c.target), 3.f);
    else EXPECT_NEAR(Z(c.target), 2.f, 0.01f);
    // Brings the time since the fourth screw to about 2.1 s, by when the loose part has been
    // removed.
    h().StepSeconds(1.1);
    EXPECT_TRUE(Gone(c.target));
}

// The four kinds have their own counters and their own targets, so screws of one kind never help
// to loosen another's part.
INSTANTIATE_TEST_SUITE_P(Sets, Screws,
                         ::testing::Values(ScrewCase{"screwObject", "Krishka", &VariblesGlobal::Wrench, false},
                                           ScrewCase{"screwObject2", "Krishka2", &VariblesGlobal::Wrench2, false},
                                           ScrewCase{"screwObject3", "Dver", &VariblesGlobal::Wrench3, true},
                                           ScrewCase{"screwObject4", "Dver2", &VariblesGlobal::Wrench4, true}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(ToolFixtures, ACoverOfFallingScrewsFallsWhenTheFourthComesOut) {
    std::string objects = Part("Cover", 2.f, 1.f, "Krishka");
    for (int i = 0; i < 4; ++i)
        objects += "," + Part("S" + std::to_string(i), 2.f, 0.5f, "ScrewV2", R"("_Krishka": "Cover")");
    Load(objects);
    VariblesGlobal::SelectObject = "wrench01";
    auto& cover = *Obj("Cover").GetComponent<Krishka>();

    for (int i = 0; i < 3; ++i) Click("S" + std::to_string(i));
    // The repeated click comes before the count is read, so a count of 3 and not 4 shows that a
    // screw is counted once.
    Click("S0");  // an undone screw does nothing more
    EXPECT_TRUE(HasBody("S0"));
    h().StepSeconds(0.25);
    EXPECT_EQ(cover._Cols, 3);
    EXPECT_FALSE(HasBody("Cover"));

    Click("S3");
    h().StepSeconds(0.25);
    EXPECT_EQ(cover._Cols, 4);
    EXPECT_TRUE(HasBody("Cover"));
    // Five clicks gave four sounds: the second click on S0 was silent as well as uncounted.
    EXPECT_EQ(h().CreatedCount("Sound/SoundAction"), 4u);
    // With the two waits of 0.25 s this puts S0 at about 5.3 s since it came out.
    h().StepSeconds(4.8);  // the first screws have lain 5 s, the cover not quite
    EXPECT_FALSE(Active("S0"));
    EXPECT_TRUE(Active("Cover"));
    h().StepSeconds(2.0);
    // By now the cover and S3, the last screw, have been loose for about 7 s, and both must be
    // destroyed, not just hidden.
    EXPECT_TRUE(Gone("Cover"));
    EXPECT_TRUE(Gone("S3"));
}

// ---------------------------------------------------------------- red cables

int alarmsOff = 0;
// A plain function for Subscribe, so the count has to live in a global that SetUp clears.
void CountAlarmsOff() { ++alarmsOff; }

// Each chapter's cables, with the settings its scene gives them.
struct CableCase {
    const char* type;
    const char* scene;
    const char* settings;  // the cable's fields
    // The first flag is the lamp's state after loading, the second whether the cut turns it on. A
    // lamp that never went dark stays lit with both false.
    bool lampDarkAtStart, lampLitAfterCut;
    // The values the four global flags must have after the cut. A cable that sets none leaves them
    // all at 0.
    int camera01, camera02, game1Open, game2Open;
    bool resetSound, cellsOpen, alarms;
    bool lingers;  // hidden for a second before it goes
};
void PrintTo(const CableCase& c, std::ostream* os) { *os << c.type << " in " << c.scene; }

class Cables : public ToolFixtures, public ::testing::WithParamInterface<CableCase> {
protected:
    void SetUp() override {
        ToolFixtures::SetUp();
        alarmsOff = 0;
    }
};

TEST_P(Cables, CuttingACableDoesWhatItDoesInItsChapterAndRemovesIt) {
    const CableCase& c = GetParam();
    // Every chapter gets the same lamp and the same three doors, whether its cable uses them or
    // not, so a cable that moves or lights something it should not is caught.
    Load(R"({"name": "Events", "components": [{"type": "EventManager"}]},
            {"name": "CodeDoorGreen"},
            {"name": "DoorTurma22yy11", "position": [5, 0, 0]},
            {"name": "DoorTurma22yy12", "position": [6, 0, 0]},
            {"name": "DoorTurma22yy13", "position": [7, 0, 0]},)" +
             Item("Cable", c.type, 2.f, c.settings),
         c.scene);
    // The New Year alarms listen for the cut; a counter stands in for them.
    h().Find("Events")->GetComponent<EventManager>()->_Initialization();
    EventManager::Subscribe(GameEvents::SwitchOffAlarms, &CountAlarmsOff);
    EXPECT_EQ(Active("CodeDoorGreen"), !c.lampDarkAtStart);

    VariblesGlobal::SelectObject = "Kusachki";
    // Press and Release are used alone so that the checks see what the cut does at once, before a
    // further frame is asked for.
    Press("Cable");
    Release("Cable");
    // For "game2" with RedCabel2 the lamp starts dark and the cut does not light it, so it stays
    // dark. Where it was never darkened, it must still be lit.
    EXPECT_EQ(Active("CodeDoorGreen"), c.lampLitAfterCut || !c.lampDarkAtStart);
    EXPECT_EQ(VariblesGlobal::Camera01, c.camera01);
    EXPECT_EQ(VariblesGlobal::Camera02, c.camera02);
    EXPECT_EQ(VariblesGlobal::game1_OpenDoor, c.game1Open);
    EXPECT_EQ(VariblesGlobal::game2_OpenDoor, c.game2Open);
    EXPECT_EQ(h().CreatedCount("sound/SoundElectricalReset"), c.resetSound ? 1u : 0u);
    // Two doors slide by +1.4 and one by -1.4 along z. When the cells stay shut the first check
    // compares with minus zero, which equals zero.
    const float open = c.cellsOpen ? 1.4f : 0.f;
    EXPECT_FLOAT_EQ(Z("DoorTurma22yy11"), -open);
    EXPECT_FLOAT_EQ(Z("DoorTurma22yy12"), open);
    EXPECT_FLOAT_EQ(Z("DoorTurma22yy13"), open);
    EXPECT_EQ(alarmsOff, c.alarms ? 1 : 0);
    // The alarm cut is the one that also speaks, so the popup is tied to the same flag.
    EXPECT_EQ(Popups(), c.alarms ? 1u : 0u);
    if (c.alarms) {
        EXPECT_EQ(VariblesGlobal::infoboxText, Texts::Text100);
        EXPECT_EQ(LastPopupParent(), "ChapterCanvas");
    }

    EXPECT_FALSE(Active("Cable"));
    // After a single frame a cable that does not linger is already destroyed, while a lingering
    // one is merely hidden and goes within the next second.
    h().Step();
    EXPECT_EQ(Gone("Cable"), !c.lingers);
    h().StepSeconds(1.0);
    EXPECT_TRUE(Gone("Cable"));
}

// The same type appears in several chapters, so the scene name is added to keep the test names
// unique. What differs between chapters comes from the settings, not from the cable's type.
INSTANTIATE_TEST_SUITE_P(
    Chapters, Cables,
    ::testing::Values(
        // type, scene, settings,
        //   lamp dark, lamp lit, cam1, cam2, open1, open2, sound, cells, alarms, lingers
        CableCase{"RedCabel", "game", R"("cutSetsFlags": ["Camera01"])",
                  false, false, 1, 0, 0, 0, false, false, false, true},
        CableCase{"RedCabel", "game2", R"("lampInScene": true, "cutLightsLamp": true, "cutSetsFlags": ["game2_OpenDoor"],
                                          "cutSound": "sound/SoundElectricalReset")",
                  true, true, 0, 0, 0, 1, true, false, false, true},
        CableCase{"RedCabel2", "game", R"("lampInScene": true, "cutLightsLamp": true,
                                          "cutSetsFlags": ["Camera02", "game1_OpenDoor"])",
                  true, true, 0, 1, 1, 0, false, false, false, false},
        CableCase{"RedCabel2", "game2", R"("lampInScene": true)",
                  true, false, 0, 0, 0, 0, false, false, false, false},
        CableCase{"RedCabel2", "game3", R"("cutSlides": ["DoorTurma22yy12", "DoorTurma22yy13", "DoorTurma22yy11"],
                                           "cutSlideBy": [[0, 0, 1.4], [0, 0, 1.4], [0, 0, -1.4]])",
                  false, false, 0, 0, 0, 0, false, true, false, false},
        CableCase{"RedCabel2", "newyear", R"("cutSaysCamerasOff": true, "cutSound": "sound/SoundElectricalReset",
                                             "cutEvent": "SwitchOffAlarms")",
                  false, false, 0, 0, 0, 0, true, false, true, false},
        // A chapter that sets nothing: the cable is just cut away.
        CableCase{"RedCabel", "other", "", false, false, 0, 0, 0, 0, false, false, false, true},
        CableCase{"RedCabel2", "other", "", false, false, 0, 0, 0, 0, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.type) + "_" + info.param.scene; });

TEST_F(ToolFixtures, ACableWithSettingsItCannotCarryOutIsRefusedAtLoad) {
    // The first row names a flag that does not exist and expects the allowed ones to be listed.
    // The second lists two objects but one offset, which leaves the second door without a distance
    // to slide.
    const struct {
        const char* settings;
        const char* message;
    } cases[] = {
        {R"("cutSetsFlags": ["Camera03"])", "no flag \"Camera03\" (a cable can set Camera01, Camera02, game1_OpenDoor"},
        {R"("cutSlides": ["DoorA", "DoorB"], "cutSlideBy": [[0, 0, 1]])", "one offset per object, got 2 objects and 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        NewRoom();
        // Loads the scene directly because the test needs the returned error, and the load is
        // meant to fail.
        auto loaded = h().LoadSceneJson(R"({"objects": [)" + Item("Cable", "RedCabel2", 2.f, c.settings) + "]}", "game");
        // Stops here if the load succeeded, since there would then be no error to read.
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
        // The message must also name the object, so that a bad setting can be found in a large
        // scene.
        EXPECT_NE(loaded.error().find("Cable"), std::string::npos) << "names the object: " << loaded.error();
    }
}

// ---------------------------------------------------------------- blue padlocks

TEST_F(ToolFixtures, TheFourthPadlockKnocksTheBoardsLooseAndTakesTheHooks) {
    std::string objects = Part("WoodLock1", 3.f) + "," + Part("WoodLock2", 3.5f) +
                          R"(, {"name": "ZamokKruk"}, {"name": "ZamokKruk1"}, {"name": "ZamokKruk2"},
                              {"name": "ZamokKruk3"})";
    // The padlocks sit at 3.8 m, farther than the axe's reach, and the boards they hold are nearer
    // at 3 m and 3.5 m.
    for (int i = 0; i < 4; ++i) objects += "," + Part("L" + std::to_string(i), 3.8f, 0.5f, "lockAB1");
    Load(objects);
    // Two padlocks are cut with this tool and the other two opened with the blue key, so both ways
    // must feed the same count.
    VariblesGlobal::SelectObject = "Boltorez";

    Click("L0");
    // The repeated click must not count, or the boards would come loose one padlock too soon.
    Click("L0");  // already broken
    EXPECT_EQ(VariblesGlobal::BlueZamok, 1);
    Click("L1");
    VariblesGlobal::SelectObject = "KeyBlue";
    Click("L2");
    EXPECT_EQ(VariblesGlobal::BlueZamok, 3);
    EXPECT_TRUE(HasBody("L2"));
    // Three padlocks are off and loose, yet the boards and the hooks must still be in place.
    EXPECT_FALSE(HasBody("WoodLock1"));
    EXPECT_TRUE(Active("ZamokKruk2"));

    Click("L3");
    EXPECT_EQ(VariblesGlobal::BlueZamok, 4);
    // The boards are released within the fourth click itself, with no extra time given.
    EXPECT_TRUE(HasBody("WoodLock1") && HasBody("WoodLock2"));
    for (const char* hook : {"ZamokKruk", "ZamokKruk1", "ZamokKruk2", "ZamokKruk3"}) EXPECT_TRUE(Gone(hook)) << hook;
    h().StepSeconds(0.5);
    // Positions are compared with where the parts started: a smaller z is closer to the player at
    // the origin.
    EXPECT_LT(Z("L3"), 3.8f);  // pushed towards the player
    EXPECT_LT(Z("WoodLock1"), 3.f);
    // Makes about 2.1 s since the fourth padlock, by when the loose parts have been removed.
    h().StepSeconds(1.6);
    for (const char* loose : {"L3", "WoodLock1", "WoodLock2"}) EXPECT_TRUE(Gone(loose)) << loose;
}

// ---------------------------------------------------------------- the big meat and the board

TEST_F(ToolFixtures, CuttingTheBigMeatDropsTheDogsMeatBelowItWithoutPills) {
    // The dog's meat starts far behind the player at z = -5, so finding it under the big piece
    // shows that the cut moved it.
    Load(R"({"name": "Pills"},)" + Item("gm_meat", "meat", -5.f, R"("stablet": "Pills")") + "," +
         R"({"name": "Big", "position": [1, 1.5, 2], "components": [{"type": "meatbig"}]})");
    // The flag and the visible pills are set by hand after loading to imitate meat drugged
    // earlier; the cut has to undo both.
    VariblesGlobal::MeatTablet = 1;
    Obj("Pills").SetActive(true);
    VariblesGlobal::SelectObject = "Knife";
    Click("Big");
    // The big meat hangs at (1, 1.5, 2), so the drop is exactly 1 m straight down.
    EXPECT_EQ(Obj("gm_meat").transform().position(), engine::Vec3(1.f, 0.5f, 2.f));
    EXPECT_EQ(VariblesGlobal::MeatTablet, 0);
    EXPECT_FALSE(Active("Pills"));
    EXPECT_EQ(h().CreatedCount("Sound/SoundPut"), 1u);
    // The big piece stays, and the existing small one is moved, not created.
    EXPECT_TRUE(Active("Big"));
}

TEST_F(ToolFixtures, SawingTheBoardFromEightMetresShowsItsSawnOffPart) {
    // The sawn-off part needs no behaviour of its own: the board finds it by name and hides it on
    // loading.
    Load(R"({"name": "gm_wood"},)" + Item("Board", "Wood", 7.9f));
    EXPECT_FALSE(Active("gm_wood"));
    VariblesGlobal::SelectObject = "Saw";
    // The board lies at z = 7.9, far beyond the reach of the hand items above, so it must have a
    // longer reach of its own.
    Click("Board");
    EXPECT_TRUE(Active("gm_wood"));
    EXPECT_TRUE(Gone("Board"));
}

}  // namespace
}  // namespace game
