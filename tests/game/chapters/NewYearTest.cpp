// The New Year chapter's own behaviours in a small room: the salute (stands,
// igniter, the calls to the grown-ups), the presents, both cars with Santa,
// the alarm zones and their bars, and Santa himself.
#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/core/ProcessState.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"
#include "game/chapters/newyear/Alarms.h"
#include "game/chapters/newyear/Escapes.h"
#include "game/chapters/newyear/Fireworks.h"
#include "game/chapters/newyear/Presents.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon2.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/enemies/SantaBot.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/world/escape/RouteRoom.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;
using T = VariblesGlobalText;

// Adds the chapter's texts to the shared room. The behaviours keep much of their state in statics,
// which the tests set and read directly, often between steps.
class NewYearRoom : public testing::RouteRoom {
protected:
    // The car test compares against some of these sentences word for word, so a change here has to
    // be made there too.
    static void FillNewYearTexts() {
        T::Text6 = "You need petrol.";
        T::Text90 = "You found fireworks.";
        T::Text91 = "Find and install 3 fireworks.";
        T::Text92 = "Now everyone will run here!";
        T::Text94 = "You need car keys.";
        T::Text95 = "You must frighten the dog.";
        T::Text99 = "You found a gift.";
        T::Text109 = "Santa Claus: Distract the Mr.Dog and I can escape.";
        T::Text110 = "Save Santa Claus.";
    }
    // The texts are written after loading, so these values stand whatever the load put there.
    void LoadNewYear(const std::string& objects) {
        Load(objects);
        FillNewYearTexts();
    }
    engine::Vec3 At(const std::string& name) { return Obj(name).transform().position(); }
};

// ---------------------------------------------------------------- the salute

std::string SaluteSite() {
    // Three stands, an igniter and the things it acts on. The three call points lie 10 from the
    // origin in different directions, so each grown-up's target can be told from the others.
    std::string site = R"({"name": "bookHide"}, {"name": "Salut"}, {"name": "SoundBoomBoom"}, {"name": "DogGrandPa"},
        {"name": "PosSalut", "position": [10, 0, 0]}, {"name": "PosSalut2", "position": [0, 0, 10]},
        {"name": "PosSalut3", "position": [-10, 0, 0]},
        {"name": "Igniter", "position": [0, 0, 1], "components": [{"type": "StartFireworks",
            "_PosSalut": "PosSalut", "_PosSalut2": "PosSalut2", "_PosSalut3": "PosSalut3"}]})";
    // Each stand starts with a comma, as it follows the igniter, and the finished text has no
    // trailing one. The child InstalledN is the firework that shows once stand N is filled.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        site += R"(, {"name": "Stand)" + n + R"(", "position": [)" + n + R"(, 0, 0],
            "components": [{"type": "SetupFireworks", "sFireworks": "Installed)" + n + R"("}],
            "children": [{"name": "Installed)" + n + R"("}]})";
    }
    return site;
}

TEST_F(NewYearRoom, EachStandTakesOneFireworkAndOnlyOneMoreThanInstalled) {
    LoadNewYear(SaluteSite());
    EXPECT_EQ(h().Find("Installed1"), nullptr);  // hidden until a firework stands in it

    // One found and none installed leaves exactly one to place.
    VG::NewYearFireWorks = 1;
    Click("Stand1");
    EXPECT_EQ(VG::NewYearFireWorksSetup, 1);
    EXPECT_NE(h().Find("Installed1"), nullptr);
    // Nothing left over to put in: the second stand refuses, the first takes no second.
    Click("Stand2");
    // At this point the first stand has two reasons to refuse: it is full, and found and installed
    // are both 1.
    Click("Stand1");
    EXPECT_EQ(VG::NewYearFireWorksSetup, 1);
    EXPECT_EQ(h().Find("Installed2"), nullptr);

    // Three found and one installed leaves two spare, so only being full can now stop the first
    // stand. The installed count goes from 1 to 2 through the second stand alone.
    VG::NewYearFireWorks = 3;
    Click("Stand1");  // already holds one
    Click("Stand2");
    EXPECT_EQ(VG::NewYearFireWorksSetup, 2);
    EXPECT_NE(h().Find("Installed2"), nullptr);
}

TEST_F(NewYearRoom, TheIgniterWantsThreeInstalledNotThreeFound) {
    LoadNewYear(SaluteSite());
    EXPECT_EQ(h().Find("Salut"), nullptr);  // hidden until lit
    // Three are found but only two get installed, which separates the two counters the igniter
    // could look at.
    VG::NewYearFireWorks = 3;
    Click("Stand1");
    Click("Stand2");
    Click("Igniter");
    EXPECT_EQ(StartFireworks::StateSalute, 0);
    EXPECT_EQ(VG::infoboxText, T::Text91);
    EXPECT_FALSE(Gone("DogGrandPa"));

    Click("Stand3");
    Click("Igniter");
    EXPECT_EQ(StartFireworks::StateSalute, 1);
    EXPECT_EQ(VG::infoboxText, T::Text92);
    EXPECT_TRUE(Gone("DogGrandPa"));  // frightened off for good
    EXPECT_NE(h().Find("Salut"), nullptr);
    EXPECT_EQ(h().CreatedCount("Sound/BoomBoomBoomStart"), 1u);
    // The click finds the salute already lit, so the starting sound is not made again.
    Click("Igniter");  // lit once only
    EXPECT_EQ(h().CreatedCount("Sound/BoomBoomBoomStart"), 1u);
}

TEST_F(NewYearRoom, TheLitSaluteCallsEachGrownUpToItsPointEveryFourteenSeconds) {
    LoadNewYear(SaluteSite());
    VG::NewYearFireWorks = 3;
    for (const char* stand : {"Stand1", "Stand2", "Stand3"}) Click(stand);
    Click("Igniter");
    // Wipes the orders the grown-ups have received, so that whatever is found afterwards must come
    // from a new call. It runs after lighting and again before the second call.
    const auto forget = [] {
        GrandPaSon2::_State2 = HumanPa::State2 = 0;
        GrandPaSon2::_PositionGo2 = HumanMa::PositionGo = HumanPa::_PositionGo2 = engine::Vec3(0.f);
    };
    // Two of the three get a state as well as a point; for HumanMa only the point is checked.
    const auto expectCalled = [&] {
        EXPECT_EQ(GrandPaSon2::_State2, GrandPaSon2::kGoToPoint);
        EXPECT_EQ(GrandPaSon2::_PositionGo2, At("PosSalut"));
        EXPECT_EQ(HumanMa::PositionGo, At("PosSalut2"));
        EXPECT_EQ(HumanPa::State2, 3);
        EXPECT_EQ(HumanPa::_PositionGo2, At("PosSalut3"));
    };
    forget();
    // The steps add up to 2.5, 3.5, 4.7 and 5.1 s after lighting, which brackets the long bangs at
    // 3 s and the first call at 5 s.
    h().StepSeconds(2.5);
    EXPECT_EQ(h().Find("SoundBoomBoom"), nullptr);
    h().StepSeconds(1.0);
    EXPECT_NE(h().Find("SoundBoomBoom"), nullptr);  // the long bangs from 3 s
    h().StepSeconds(1.2);
    EXPECT_EQ(GrandPaSon2::_State2, 0);
    h().StepSeconds(0.4);
    {
        SCOPED_TRACE("first call, 5 s after lighting");
        expectCalled();
    }
    forget();
    // The clock goes from 5.1 to 18.9 s and then to 19.3 s, on either side of the second call at 5
    // + 14 = 19 s.
    h().StepSeconds(13.8);
    EXPECT_EQ(HumanPa::State2, 0);
    h().StepSeconds(0.4);
    {
        SCOPED_TRACE("again 14 s later");
        expectCalled();
    }
}

// ---------------------------------------------------------------- presents

TEST_F(NewYearRoom, PresentsCountToTwentyAndEachDropsOneOfThreeGifts) {
    std::string presents;
    // The comma goes before each present except the first, so the list has no trailing one.
    for (int i = 0; i < NewYearPresent::kPresents; ++i)
        presents += (i ? "," : "") + Thing("Present" + std::to_string(i), "NewYearPresent", 0.5f);
    LoadNewYear(presents);
    for (int i = 0; i < NewYearPresent::kPresents; ++i) Click("Present" + std::to_string(i));
    EXPECT_EQ(VG::NewYearColsPresent, 20);
    EXPECT_EQ(VG::infoboxText, T::Text99 + " 20/20");
    size_t gifts = 0;
    // Which gift falls is random. With even draws a given kind would be missing from twenty with a
    // chance of (2/3)^20, about 0.0003.
    for (const char* gift : NewYearPresent::kGifts) {
        // Twenty even draws from three: each kind turns up.
        EXPECT_GT(h().CreatedCount(gift), 0u) << gift;
        gifts += h().CreatedCount(gift);
    }
    // The three counts together must match the presents, so none dropped two gifts or nothing.
    EXPECT_EQ(gifts, 20u);
    EXPECT_TRUE(Gone("Present0"));
}

// ---------------------------------------------------------------- the cars

TEST_F(NewYearRoom, BothCarsLeaveOnlyWithSantaBesideThem) {
    // One row is one click on a car. An empty "says" marks a row where the car leaves, and an
    // empty "scene" one where the player stays in the room.
    struct Case {
        const char* car;
        const char* holding;
        bool lit;
        float santaAway;
        const char* says;  // empty: it leaves
        const char* scene;
    };
    // Each refusing row lacks one thing only. NewYearCarEnd wants the key, the lit salute and
    // Santa; NY_CarsSanta wants petrol and Santa and leaves with the salute unlit. Santa at 9 is
    // near enough and at 11 is not.
    const Case cases[] = {
        {"NewYearCarEnd", "keycar", true, 11.f, "Save Santa Claus.", ""},
        {"NewYearCarEnd", "keycar", true, 9.f, "", "newyearfinal"},
        {"NewYearCarEnd", "keycar", false, 1.f, "You must frighten the dog.", ""},
        {"NewYearCarEnd", "", true, 1.f, "You need car keys.", ""},
        {"NY_CarsSanta", "jerrycan", false, 11.f, "Save Santa Claus.", ""},
        {"NY_CarsSanta", "", false, 9.f, "You need petrol.", ""},
        {"NY_CarsSanta", "jerrycan", false, 9.f, "", "newyearfinal2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.car) + " holding \"" + c.holding + "\", Santa " + std::to_string(c.santaAway) +
                     " away" + (c.lit ? ", salute lit" : ""));
        // A new room for each row, because a car that left has changed the scene.
        NewRoom();
        // The car is put at 1, so Santa's z is 1 plus the wanted distance: 11 away becomes z = 12.
        LoadNewYear(Thing("Car", c.car, 1.f) + "," + R"({"name": "Santa", "position": [0, 0, )" +
                    std::to_string(1.f + c.santaAway) + R"(]})");
        // Santa is wired by hand, through the base type both cars share.
        Behaviour<SantaCar>("Car")._Santa = &Obj("Santa");
        VG::SelectObject = c.holding;
        StartFireworks::StateSalute = c.lit ? 1 : 0;
        // The box text is static, so the refusal of the row before would otherwise still be there
        // when a car leaves in silence.
        VG::infoboxText.clear();
        Click("Car");
        h().Step(2);
        EXPECT_EQ(VG::infoboxText, c.says);
        EXPECT_EQ(Scene(), *c.scene ? std::string(c.scene) : std::string(kRoom));
    }
}

// ---------------------------------------------------------------- the alarm zones

class NewYearAlarms : public NewYearRoom {
protected:
    // Two zones of different kinds, 45 apart, and one set of bars tied to the first. Walker is a
    // separate player with a collider and a kinematic body, so that the zones are triggered by
    // physics.
    void SetUp() override {
        LoadNewYear(R"({"name": "Registry", "components": [{"type": "LoadGame0"}]},
            {"name": "Zone", "layer": "Ignore Raycast", "position": [0, 1, 5],
             "components": [{"type": "NY_Signalizaciya1", "_Reshetki": ["Bars"]}],
             "colliders": [{"shape": "box", "size": [2, 2, 2], "trigger": true}]},
            {"name": "OtherZone", "layer": "Ignore Raycast", "position": [0, 1, 50],
             "components": [{"type": "NY_Signalizaciya2"}],
             "colliders": [{"shape": "box", "size": [2, 2, 2], "trigger": true}]},
            {"name": "Bars", "position": [0, 1, 7], "mesh": {"shape": "box"},
             "components": [{"type": "NY_ReshetkaSignalizaciya"}]},
            {"name": "Walker", "tag": "Player", "position": [0, 1, -20],
             "colliders": [{"shape": "capsule", "radius": 0.3, "height": 1.6}],
             "components": [{"type": "Rigidbody", "isKinematic": true}]})");
        h().Step();
        // Written again after the step, so that they hold whatever the first frame of the scene
        // did to the texts.
        FillNewYearTexts();
    }
    void Walk(const engine::Vec3& to) {
        h().Find("Walker")->transform().SetPosition(to);
        h().Step(3);
    }
    // Goes out first and then in: a zone reacts to the moment of entering, so a walker already
    // standing inside would not set it off again.
    void EnterTheZone() {
        Walk({0.f, 1.f, -20.f});
        Walk({0.f, 1.f, 5.f});
    }
    // The bars are hidden while up, and Find sees active objects only.
    bool BarsDown() { return h().Find("Bars") != nullptr; }
};

TEST_F(NewYearAlarms, InGhostModeTheZonesNeverRing) {
    // The mode is set after the scene has loaded, so the zone has to look at it when someone
    // enters.
    VG::GameMode = 0;
    EnterTheZone();
    EXPECT_EQ(NY_Signalizaciya1::_State, 0);
    EXPECT_FALSE(BarsDown());
    EXPECT_EQ(h().CreatedCount("Sound/SoundAlarm"), 0u);
    // Long enough for two of the half-second calls that a ringing zone would make.
    h().StepSeconds(1.0);
    EXPECT_EQ(GrandPaSon2::_State2, 0);
}

TEST_F(NewYearAlarms, ARingingZoneCallsTheGrandfatherUntilTheCaptureThenOpensAgain) {
    VG::GameMode = 1;
    EXPECT_FALSE(BarsDown());
    EnterTheZone();
    EXPECT_EQ(NY_Signalizaciya1::_State, 1);
    EXPECT_EQ(NY_Signalizaciya2::_State, 0);  // each zone kind rings on its own
    EXPECT_TRUE(BarsDown());
    EXPECT_EQ(h().CreatedCount("Sound/SoundAlarm"), 1u);
    // Every half second he is sent for the player again.
    for (int call = 0; call < 3; ++call) {
        // Cleared each time so that the next value must be a new order. Windows of 0.55 s hold one
        // call each: those at 0.5, 1.0 and 1.5 s fall before 0.55, 1.1 and 1.65 s.
        GrandPaSon2::_State2 = 0;
        h().StepSeconds(0.55);
        EXPECT_EQ(GrandPaSon2::_State2, GrandPaSon2::kComeToPlayer) << "call " << call;
    }
    // The zone watches this flag: the capture lifts the bars and ends the calls without anyone
    // leaving the zone.
    VG::_PlayerDeath = true;
    h().Step();
    EXPECT_FALSE(BarsDown());
    EXPECT_EQ(NY_Signalizaciya1::_State, 0);
    GrandPaSon2::_State2 = 0;
    h().StepSeconds(1.0);
    EXPECT_EQ(GrandPaSon2::_State2, 0);
    // Back on their feet, the player can set it off again.
    VG::_PlayerDeath = false;
    EnterTheZone();
    EXPECT_EQ(NY_Signalizaciya1::_State, 1);
    EXPECT_TRUE(BarsDown());
}

TEST_F(NewYearAlarms, TheCutCableSwitchesTheZonesOffForGood) {
    VG::GameMode = 1;
    EnterTheZone();
    ASSERT_TRUE(BarsDown());
    // Unlike the capture, which only resets a zone, this event leaves it dead: walking in again
    // rings nothing.
    EventManager::TriggerEvent(GameEvents::SwitchOffAlarms);
    h().Step();
    EXPECT_FALSE(BarsDown());
    EXPECT_EQ(NY_Signalizaciya1::_State, 0);
    EnterTheZone();
    EXPECT_FALSE(BarsDown());
    // Still the one alarm from the first entry.
    EXPECT_EQ(h().CreatedCount("Sound/SoundAlarm"), 1u);
}

// ---------------------------------------------------------------- Santa

class SantaTest : public NewYearRoom {
protected:
    // Santa starts on his first point at z = 30, with the grandfather 5 from him and the player 30
    // away. His second point lies between him and the player.
    void SetUp() override {
        LoadNewYear(R"({"name": "SantaPos1", "position": [0, 0, 30]}, {"name": "SantaPos2", "position": [0, 0, 20]},
            {"name": "GrandPaSon2", "position": [0, 0, 25]},
            {"name": "Santa", "position": [0, 0, 30],
             "components": [{"type": "Animator", "controller": "Santa"},
                            {"type": "SantaBot", "_Pos1": "SantaPos1", "_Pos2": "SantaPos2", "_Animator": "Santa"}]})");
        h().Step(3);  // chooses, sets off for his first point, is there
    }
    SantaBot& santa() { return Behaviour<SantaBot>("Santa"); }
    // Without a navigation mesh he goes nowhere by himself: the test carries him.
    void PutSanta(const engine::Vec3& at) {
        // Two steps, so that he can notice where he is and act on it.
        Obj("Santa").transform().SetPosition(at);
        h().Step(2);
    }
    void PutPlayer(const engine::Vec3& at) {
        MovePlayer(at);
        h().Step(2);
    }
};

TEST_F(SantaTest, WavesFarRunsToHisSecondPointWithinTenPleadsWithTheGrandfatherNear) {
    EXPECT_EQ(santa()._State, SantaBot::kWaving);  // the player 30 away: he waves from his first point
    EXPECT_EQ(santa()._AnimT2, "wave");

    // Santa is at z = 30, so 21 puts the player 9 away. He changes to running but stays where he
    // is until the test moves him.
    PutPlayer({0.f, 0.f, 21.f});  // within 10
    EXPECT_EQ(santa()._State, SantaBot::kRunningToPos2);
    EXPECT_EQ(santa()._AnimT2, "run");
    PutSanta(At("SantaPos2"));
    EXPECT_EQ(santa()._State, SantaBot::kWatching);
    EXPECT_EQ(santa()._AnimT2, "idle");

    // Next to him with the grandfather 5 away: he asks, once in ten seconds.
    PutPlayer({0.f, 0.f, 18.5f});
    EXPECT_EQ(VG::infoboxText, T::Text109);
    EXPECT_EQ(santa()._StateMessage, 1);
    // The first plea is already counted here. After 9.5 s there is no new one, and at 10.1 s, past
    // the ten seconds, there is exactly one more.
    const size_t pleas = Popups();
    h().StepSeconds(9.5);
    EXPECT_EQ(Popups(), pleas);
    h().StepSeconds(0.6);
    EXPECT_EQ(Popups(), pleas + 1);
    // Being next to him is not enough: with the grandfather still 5 away he will not come along.
    EXPECT_NE(santa()._State, SantaBot::kFollowing);

    // Far again: back to waving.
    PutPlayer({0.f, 0.f, -5.f});
    // The player is now 25 from him. He is left running, not waving, since nobody carries him to
    // his first point.
    EXPECT_EQ(santa()._State, SantaBot::kRunningToPos1);
}

TEST_F(SantaTest, OnceTheGrandfatherIsFortyAwayHeFollowsForGoodStoppingThreeShort) {
    PutPlayer({0.f, 0.f, 21.f});
    PutSanta(At("SantaPos2"));
    // Done before the player comes close, so that both conditions for following hold when he next
    // looks.
    Obj("GrandPaSon2").transform().SetPosition({0.f, 0.f, -20.f});  // 40 from Santa
    PutPlayer({0.f, 0.f, 18.5f});
    EXPECT_EQ(santa()._State, SantaBot::kFollowing);
    EXPECT_EQ(santa()._AnimT2, "idle");  // 1.5 away: he stands, facing the player

    PutPlayer({0.f, 0.f, 14.f});  // 6 away: he runs after
    EXPECT_EQ(santa()._AnimT2, "run");
    // The player is at 14, so he stands 2.9 away, just inside the 3 at which he stops.
    PutSanta({0.f, 0.f, 16.9f});  // 2.9 short
    EXPECT_EQ(santa()._AnimT2, "idle");

    // The grandfather back beside him and the player far off: he keeps following.
    Obj("GrandPaSon2").transform().SetPosition({0.f, 0.f, 17.f});
    // The grandfather is 0.1 from Santa and the player almost 47 away. Either would have mattered
    // before, but once he follows he does not go back to his earlier states.
    PutPlayer({0.f, 0.f, -30.f});
    EXPECT_EQ(santa()._State, SantaBot::kFollowing);
    EXPECT_EQ(santa()._AnimT2, "run");
}

// ---------------------------------------------------------------- the endings

TEST(NewYearEnding, TheThemeComesInHalfwayAndTheButtonsAtTheEnd) {
    for (const char* scene : {"newyearfinal", "newyearfinal2"}) {
        SCOPED_TRACE(scene);
        // This test has no fixture, and the statics outlive a scene, so they are reset before each
        // ending gets its own harness.
        ResetProcessState();
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadScene(scene)));
        h.Step(2);
        EXPECT_EQ(h.Find("Panel2"), nullptr);
        EXPECT_EQ(h.Find("SoundTheme"), nullptr);
        // Read through a lambda because the volume is compared at three moments: after loading,
        // just before the theme and after it has come in.
        const auto bells = [&] { return h.Find("SoundNewYear")->GetComponent<engine::AudioSource>()->volume; };
        const float loud = bells();
        // The clock reaches about 19.9 s and then 21.9 s, on either side of the theme's entry; the
        // bells keep their full volume until then and are quieter afterwards.
        h.StepSeconds(19.9);
        EXPECT_EQ(h.Find("SoundTheme"), nullptr);
        EXPECT_FLOAT_EQ(bells(), loud);
        h.StepSeconds(2.0);
        EXPECT_NE(h.Find("SoundTheme"), nullptr);
        EXPECT_LT(bells(), loud);
        // This brings the clock to about 39.8 s, and the last 0.3 s to 40.1 s, so the buttons
        // appear close to the 40 s mark.
        h.StepSeconds(17.9);
        EXPECT_EQ(h.Find("Panel2"), nullptr);
        h.StepSeconds(0.3);
        EXPECT_NE(h.Find("Panel2"), nullptr);
        EXPECT_EQ(h.CreatedCount("UI/PanelBlackWhite"), 1u);
    }
}

}  // namespace
}  // namespace game
