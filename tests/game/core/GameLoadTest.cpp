// The chapter bootstrap: a fresh run at each chapter start, the door codes, the
// per-scene settings, the items on their spots, the difficulty, and the timed
// events of the 50-second cycles.
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/text/TextMesh.h"
#include "game/core/GameLoad.h"
#include "game/core/SetupGame.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vec3;

// A chapter scene with what the bootstrap looks for; the templates it creates
// come from the test data (silent stand-ins that can be counted).
class Chapter {
public:
    // The seed fixes the random draws, so a test gives the same result on each run; a test that
    // compares seeds passes its own.
    explicit Chapter(uint64_t seed = 1) : h(Options(seed)) {}

    // Loads the scene under that name, with more objects and the chapter's
    // settings (ChapterSettings fields; none: the defaults), and runs its first frame.
    void Start(const std::string& scene, const std::string& extraObjects = "", const std::string& settings = "") {
        std::string extra = extraObjects;
        // The settings arrive as bare JSON fields and are wrapped in a "Chapter" object here. The
        // comma goes in only when other objects come before it, since an empty list entry would
        // break the JSON.
        if (!settings.empty())
            extra += std::string(extra.empty() ? "" : ",") +
                     R"({"name": "Chapter", "components": [{"type": "ChapterSettings", )" + settings + "}]}";
        const std::string json = R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}]},
            {"name": "FirstPersonCharacter", "tag": "MainCamera", "components": [{"type": "Camera", "far": 1000}]},
            {"name": "CameraFPS", "components": [{"type": "Camera", "depth": -1}]},
            {"name": "textcode", "components": [{"type": "TextMesh"}]},
            {"name": "Loader", "components": [{"type": "GameLoad", "_Canvas": "Canvas",
                                               "_FirstPersonCharacter": "FirstPersonCharacter"}]})" +
                                 (extra.empty() ? "" : "," + extra) + "]}";
        ASSERT_TRUE(Loaded(h.LoadSceneJson(json, scene)));
        // The bootstrap's results are read after this one frame, so by then a sixtieth of a second
        // of play time has passed.
        h.Step();
    }

    gametest::GameHarness h;
    float farClip() { return h.Find("FirstPersonCharacter")->GetComponent<engine::Camera>()->farClipPlane; }
    GameLoad& loader() { return *h.Find("Loader")->GetComponent<GameLoad>(); }
    // Created objects of a template path that are still alive, in creation order.
    std::vector<const engine::CreatedTemplate*> Created(std::string_view path) const {
        // The pointers lead into the harness's own record, so the tests ask again after stepping
        // instead of keeping an old result.
        std::vector<const engine::CreatedTemplate*> out;
        for (const auto& c : h.created())
            if (c.path == path) out.push_back(&c);
        return out;
    }

private:
    // Static because it runs while h is being initialised, when the Chapter itself is not yet
    // complete.
    static engine::HarnessOptions Options(uint64_t seed) {
        engine::HarnessOptions o;
        o.seed = seed;
        o.contentRoot = OLDHOUSE_TEST_DATA;
        return o;
    }
};

class GameLoadTest : public ::testing::Test {
protected:
};

// ---------------------------------------------------------------- codes

TEST_F(GameLoadTest, CodeDrawsReachBothEndsOfTheirRangeAndNeverPast) {
    struct Case {
        int (*draw)(engine::Random&);
        int lo, hi;
    };
    for (const Case& c : {Case{&GameLoad::DrawDoorCode, 1001, 9998}, Case{&GameLoad::DrawSecondCode, 40, 98}}) {
        // The fixed seed makes the outcome the same on each run. The door code has 8998 possible
        // values, so 120000 even draws hit each about 13 times; the second code has just 59.
        engine::Random source(7);
        // Both start outside any possible draw, lo far above and hi below, so the first draw
        // replaces them.
        int lo = 1 << 30, hi = -1;
        // Enough draws that missing an end value has odds of about one in a hundred thousand.
        for (int i = 0; i < 120000; ++i) {
            const int v = c.draw(source);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

TEST_F(GameLoadTest, EachStartDrawsFreshCodesAndTheTextShowsTheDoorCode) {
    // One Chapter serves all the starts so that its random source runs on. A new one for each
    // start would begin again from the same seed and draw the same codes.
    Chapter chapter;
    std::set<std::string> doorCodes, secondCodes;
    std::string previous;
    for (int start = 0; start < 40; ++start) {
        chapter.Start("game");
        const std::string code = VariblesGlobal::CODEnumberGenerate;
        ASSERT_EQ(code.size(), 4u);
        EXPECT_GE(std::stoi(code), 1001);
        EXPECT_LE(std::stoi(code), 9998);
        EXPECT_EQ(chapter.h.Find("textcode")->GetComponent<engine::TextMesh>()->text, code);
        const int second = std::stoi(VariblesGlobal::CODEnumberGenerate2);
        EXPECT_GE(second, 40);
        EXPECT_LE(second, 98);
        // Only the door code is held to this. The second code has 59 values, so it may well come
        // up twice in a row.
        EXPECT_NE(code, previous) << "start " << start << " repeated the last code";
        previous = code;
        doorCodes.insert(code);
        secondCodes.insert(VariblesGlobal::CODEnumberGenerate2);
    }
    // Of 40 door codes one may repeat an earlier one, though not the one just before it. The bound
    // for the second code is looser because its range is so small.
    EXPECT_GE(doorCodes.size(), 39u);
    EXPECT_GE(secondCodes.size(), 20u);
}

TEST_F(GameLoadTest, CodesRepeatWithTheSeedOfAHeadlessRun) {
    // Builds a new Chapter for each call, so both codes are the first draws of that seed. They are
    // returned as one string because the next call overwrites the globals.
    auto firstCode = [](uint64_t seed) {
        Chapter chapter(seed);
        chapter.Start("game");
        return VariblesGlobal::CODEnumberGenerate + "/" + VariblesGlobal::CODEnumberGenerate2;
    };
    EXPECT_EQ(firstCode(5), firstCode(5));
    EXPECT_NE(firstCode(5), firstCode(6));
}

// ---------------------------------------------------------------- the fresh run

TEST_F(GameLoadTest, ResetsThePerRunStateAndKeepsWhatCarriesOver) {
    using V = VariblesGlobal;
    // Each value set here differs from the one expected after the start, so a field the reset
    // skipped shows up. A new per-run field needs a line here and one below.
    V::Death = 3;
    V::SelectObject = V::SelectObjectOld = "Axe";
    V::CODEnumberGenerateOpen = "OPEN";
    V::_PlayerDeath = true;
    V::PlayerHide = 1;
    V::Ammo = 5;
    V::EnergySpeed = 2.f;
    V::Wrench3 = 1;
    V::DogSleep = 1;
    V::TimeGamePlay = 99.f;
    V::PauseGame = true;
    V::colPitards = 2;
    // Carried from chapter to chapter.
    V::Money = 7;
    V::Ammo2 = 30;
    V::PartPistol = 1;
    V::CODEnumber = "12";
    V::OldNameB = "5";
    V::BankaEnergyTime = 4.f;
    V::PaSee = 1;
    V::Level = 2;
    Chapter chapter;
    chapter.Start("game0");
    EXPECT_EQ(V::Death, 0);
    EXPECT_EQ(V::SelectObject, "");
    EXPECT_EQ(V::SelectObjectOld, "");
    EXPECT_EQ(V::CODEnumberGenerateOpen, "CLOSE");
    EXPECT_FALSE(V::_PlayerDeath);
    EXPECT_EQ(V::PlayerHide, 0);
    EXPECT_EQ(V::Ammo, 0);
    EXPECT_FLOAT_EQ(V::EnergySpeed, 0.f);
    EXPECT_EQ(V::Wrench3, 0);
    EXPECT_EQ(V::DogSleep, 0);
    EXPECT_FALSE(V::PauseGame);
    EXPECT_EQ(V::colPitards, 0);
    // Start runs one frame at 60 a second, so a clock reset to zero reads 1/60, about 0.0167, and
    // no longer the 99 set above.
    EXPECT_NEAR(V::TimeGamePlay, 1.f / 60.f, 1e-5f) << "play time counts from the start";
    EXPECT_EQ(V::Money, 7);
    EXPECT_EQ(V::Ammo2, 30);
    EXPECT_EQ(V::PartPistol, 1);
    EXPECT_EQ(V::CODEnumber, "12");
    EXPECT_EQ(V::OldNameB, "5");
    EXPECT_FLOAT_EQ(V::BankaEnergyTime, 4.f);
    EXPECT_EQ(V::PaSee, 1);
    EXPECT_EQ(V::Level, 2);
    // The global must lead to the canvas of the scene just loaded.
    EXPECT_EQ(V::_Canvas.Get(), chapter.h.Find("Canvas"));
    EXPECT_FLOAT_EQ(chapter.h.world().time().timeScale, 1.f);
    // An assertion, not an expectation, because the next check indexes the first entry.
    ASSERT_EQ(chapter.Created("UI/PanelBlackWhite").size(), 1u);
    EXPECT_EQ(chapter.Created("UI/PanelBlackWhite")[0]->object->transform().parent(),
              &chapter.h.Find("Canvas")->transform());
}

TEST_F(GameLoadTest, SpeedKickKeepsTheLastHardOrEasyValueUntilTheProcessEnds) {
    struct Step {
        int mode;
        float speedKick;
        const char* icon;  // the created object's name under the canvas, or none
    };
    // A fresh process starts at 350; ghost and classic keep whatever the last hard or easy chapter set.
    const Step run[] = {{1, 350.f, nullptr}, {0, 350.f, "icoGhost"}, {2, 750.f, "icoDevil"}, {1, 750.f, nullptr},
                        {0, 750.f, "icoGhost"}, {3, 250.f, "IcoChick"}, {1, 250.f, nullptr}};
    Chapter chapter;
    // The order of the steps matters, since each starts from the value the one before left. Mode 2
    // sets 750, which modes 1 and 0 then keep; mode 3 sets 250, which the last step keeps.
    for (const Step& step : run) {
        // Set before Start, because the bootstrap has read the mode by the time Start returns.
        VariblesGlobal::GameMode = step.mode;
        chapter.Start("game");
        SCOPED_TRACE("mode " + std::to_string(step.mode));
        EXPECT_FLOAT_EQ(VariblesGlobal::SpeedKick, step.speedKick);
        // Fetched anew in each pass, as Start has replaced the scene and its canvas.
        engine::Transform& canvas = chapter.h.Find("Canvas")->transform();
        // Looks for all three icons, so a wrong one fails as well as a missing one.
        for (const char* icon : {"icoGhost", "icoDevil", "IcoChick"}) {
            const bool wanted = step.icon && std::string(step.icon) == icon;
            EXPECT_EQ(canvas.Find(icon) != nullptr, wanted) << icon;
        }
    }
}

// ---------------------------------------------------------------- per-scene settings

// Each chapter's settings as its scene gives them, and what they do at the start.
struct SceneCase {
    const char* scene;
    const char* settings;
    float farClip;
    const char* panelBlock;  // "kept", "gone at once" or "shown for a second"
    int playerHide;
};
// GoogleTest finds this by its argument type and prints the scene name in messages; without it the
// case would appear as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

class SceneSettings : public GameLoadTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneSettings, SetTheViewDistanceAndTheIntroBlocker) {
    const SceneCase& c = GetParam();
    Chapter chapter;
    // The panel starts switched off, so the case that shows it has to switch it on, and the case
    // that keeps it must leave it hidden.
    chapter.Start(c.scene, R"({"name": "PanelBlock", "active": false})", c.settings);
    EXPECT_FLOAT_EQ(chapter.farClip(), c.farClip);
    EXPECT_EQ(VariblesGlobal::PlayerHide, c.playerHide);
    const std::string fate = c.panelBlock;
    if (fate == "kept") {
        // Runs well past the one second after which the default removes the panel, so a late
        // removal would be seen.
        chapter.h.StepSeconds(2.0);
        ASSERT_NE(chapter.h.FindAny("PanelBlock"), nullptr);
        EXPECT_FALSE(chapter.h.FindAny("PanelBlock")->activeSelf());
    } else if (fate == "gone at once") {
        EXPECT_EQ(chapter.h.FindAny("PanelBlock"), nullptr);
    } else {
        EXPECT_NE(chapter.h.Find("PanelBlock"), nullptr) << "shown";
        // Together with the first frame this makes about 0.92 s, just short of the second; the 0.2
        // s below carries it to about 1.12 s, past the removal.
        chapter.h.StepSeconds(0.9);
        EXPECT_NE(chapter.h.Find("PanelBlock"), nullptr);
        chapter.h.StepSeconds(0.2);
        EXPECT_EQ(chapter.h.FindAny("PanelBlock"), nullptr);
    }
}

// Rows that leave out introBlocker get the default, shown for a second. Toilet gives no settings,
// so its 1000 is the "far" value the camera has in the scene built by Start. The scene names
// become test names, so they have to be plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneSettings,
                         ::testing::Values(
                             SceneCase{"game0", R"("farClipPlane": 30, "introBlocker": "kept")", 30.f, "kept", 0},
                             SceneCase{"game", R"("farClipPlane": 30, "introBlocker": "removedAtOnce")", 30.f,
                                       "gone at once", 0},
                             SceneCase{"game2", R"("farClipPlane": 50, "introBlocker": "kept")", 50.f, "kept", 0},
                             SceneCase{"game3", R"("farClipPlane": 30, "introBlocker": "kept")", 30.f, "kept", 0},
                             SceneCase{"halloween", R"("farClipPlane": 50, "introBlocker": "kept")", 50.f, "kept", 0},
                             SceneCase{"newyear", R"("farClipPlane": 50, "introBlocker": "kept", "playerHiddenAtStart": true)",
                                       50.f, "kept", 1},
                             SceneCase{"gameSquid", R"("farClipPlane": 70)", 70.f, "shown for a second", 0},
                             SceneCase{"RainBowGame", R"("farClipPlane": 50)", 50.f, "shown for a second", 0},
                             // No settings at all: the defaults.
                             SceneCase{"Toilet", "", 1000.f, "shown for a second", 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(GameLoadTest, ChapterTwoDropsTheIntroTrapAfterTheDoorEscapeAndNotesTheMeat) {
    for (int final1 : {0, 1}) {
        VariblesGlobal::game1_Final = final1;
        Chapter chapter;
        chapter.Start("game2", R"({"name": "TrapfbxPromo"}, {"name": "gm_meat", "position": [3, 0.2, -4]})",
                      R"("removedIfGame1Final": ["TrapfbxPromo"], "meatObject": "gm_meat")");
        // One comparison covers both passes: the trap must be there with game1_Final at 0 and gone
        // with 1. The meat's position is noted either way.
        EXPECT_EQ(chapter.h.FindAny("TrapfbxPromo") == nullptr, final1 == 1) << "game1_Final " << final1;
        EXPECT_EQ(VariblesGlobal::game2_meatCoor, Vec3(3.f, 0.2f, -4.f));
    }
}

TEST_F(GameLoadTest, ChapterThreeRemovesExactlyOneCellDoorPairEachAboutAThirdOfTheTime) {
    const char* const doors[3][2] = {
        {"DoorTurma11", "DoorTurma21"}, {"DoorTurma12", "DoorTurma22"}, {"DoorTurma13", "DoorTurma23"}};
    std::string extra;
    for (const auto& pair : doors)
        for (const char* door : pair) extra += std::string(extra.empty() ? "" : ",") + R"({"name": ")" + door + "\"}";
    // The setting is one flat list read two by two, so the doors have to be written pair after
    // pair, in the order of the table above.
    std::string pairs;
    for (const auto& pair : doors)
        for (const char* door : pair) pairs += std::string(pairs.empty() ? "" : ", ") + "\"" + door + "\"";
    // Shared by all 300 starts so the random source runs on; a new Chapter each time would remove
    // the same pair again and again.
    Chapter chapter;
    std::array<int, 3> removed{};
    const int starts = 300;
    for (int start = 0; start < starts; ++start) {
        chapter.Start("game3", extra, R"("cellDoorPairs": [)" + pairs + "]");
        int pairsGone = 0;
        for (int p = 0; p < 3; ++p) {
            const bool a = chapter.h.FindAny(doors[p][0]) == nullptr, b = chapter.h.FindAny(doors[p][1]) == nullptr;
            // Both doors must share one fate before the pair is counted, otherwise half a pair
            // could pass as a whole one.
            ASSERT_EQ(a, b) << "a pair goes together";
            if (a) {
                ++pairsGone;
                ++removed[static_cast<size_t>(p)];
            }
        }
        ASSERT_EQ(pairsGone, 1) << "start " << start;
    }
    // An even choice gives 100 removals for each pair. The margin of 25 is about three standard
    // deviations (roughly 8 each), and the fixed seed keeps the counts the same from run to run.
    for (int count : removed) EXPECT_NEAR(count, starts / 3, 25);
}

TEST_F(GameLoadTest, SettingsTheBootstrapCannotCarryOutAreRefusedAtLoad) {
    const struct {
        const char* settings;
        const char* message;
    } cases[] = {
        {R"("introBlocker": "hidden")", "field \"introBlocker\": expected \"shownForASecond\", \"removedAtOnce\" or \"kept\", got \"hidden\""},
        {R"("cellDoorPairs": ["DoorTurma11", "DoorTurma21", "DoorTurma12"])", "two by two, got 3 names"},
        {R"("farClipPlane": -5)", "field \"farClipPlane\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Uses a bare harness, because Chapter::Start asserts that the scene loads and these have
        // to be refused.
        gametest::GameHarness h;
        auto loaded = h.LoadSceneJson(
            std::string(R"({"objects": [{"name": "Chapter", "components": [{"type": "ChapterSettings", )") + c.settings +
                "}]}]}",
            "game");
        // The error text exists only for a failed load, so the test must stop here if the load
        // went through.
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.message), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find("Chapter"), std::string::npos) << "names the object: " << loaded.error();
    }
}

TEST_F(GameLoadTest, ItemsMoveToOneOfTheirTaggedSpots) {
    // The three items cover three cases: several spots to choose from, a single spot, and none.
    // GreenSpot carries a key tag of another colour, which must not draw the red key.
    const std::string scene = R"(
        {"name": "gm_crowbar", "position": [0, 0, 0]},
        {"name": "CrowbarA", "tag": "SpawnCrowbar", "position": [1, 0, 0]},
        {"name": "CrowbarB", "tag": "SpawnCrowbar", "position": [2, 0, 0]},
        {"name": "CrowbarC", "tag": "SpawnCrowbar", "position": [3, 0, 0]},
        {"name": "gm_wheel1", "position": [0, 5, 0]},
        {"name": "WheelA", "tag": "SpawnWheel", "position": [0, 0, 7]},
        {"name": "gm_KeyRed", "position": [9, 9, 9]},
        {"name": "GreenSpot", "tag": "GreenKey", "position": [4, 4, 4]})";
    Chapter chapter;
    // The spots differ only in x, so x alone tells which one was taken. With three even choices,
    // 30 starts miss one of them about once in 60000 runs of the dice.
    std::set<float> crowbarSpots;
    for (int start = 0; start < 30; ++start) {
        chapter.Start("game", scene);
        const Vec3 crowbar = chapter.h.Find("gm_crowbar")->transform().position();
        EXPECT_TRUE(crowbar == Vec3(1, 0, 0) || crowbar == Vec3(2, 0, 0) || crowbar == Vec3(3, 0, 0));
        crowbarSpots.insert(crowbar.x);
        EXPECT_EQ(chapter.h.Find("gm_wheel1")->transform().position(), Vec3(0, 0, 7));
        EXPECT_EQ(chapter.h.Find("gm_KeyRed")->transform().position(), Vec3(9, 9, 9)) << "no spots: stays put";
    }
    EXPECT_EQ(crowbarSpots.size(), 3u) << "every spot gets its turn";
}

// ---------------------------------------------------------------- timed events

TEST_F(GameLoadTest, GhostModeOffersTheAdTwiceAndOtherModesNever) {
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        VariblesGlobal::GameMode = mode;
        Chapter chapter;
        chapter.Start("game");
        // Passes the ends of five 50-second cycles, at 50, 100, 150, 200 and 250 s, so a third
        // offer at 250 s would be caught.
        chapter.h.StepSeconds(260.0);
        const auto offers = chapter.Created("UI/PanelADghost");
        ASSERT_EQ(offers.size(), mode == 0 ? 2u : 0u);
        if (mode != 0) continue;
        // 50 s and 150 s in, named and under the canvas.
        EXPECT_NEAR(static_cast<double>(offers[0]->frame) / 60.0, 50.0, 0.1);
        // Frames become seconds at 60 a second: frame 9000 is 150 s. The tolerance of 0.2 s allows
        // 12 frames either way.
        EXPECT_NEAR(static_cast<double>(offers[1]->frame) / 60.0, 150.0, 0.2);
        for (const auto* offer : offers) {
            ASSERT_TRUE(offer->object);
            EXPECT_EQ(offer->object->name(), "PanelADghost");
            EXPECT_EQ(offer->object->transform().parent(), &chapter.h.Find("Canvas")->transform());
        }
    }
}

TEST_F(GameLoadTest, TheChapterTwoDogBarksTwicePerCycleUntilItSleeps) {
    struct Case {
        const char* settings;
        int dogSleep;
        size_t barks;  // in 110 s: two full cycles and the start of a third
    };
    // The cases change one thing at a time: barking on, on but asleep, switched off, and the
    // setting left out, which must count as off.
    for (const Case& c : {Case{R"("dogBarks": true)", 0, 4}, Case{R"("dogBarks": true)", 1, 0},
                          Case{R"("dogBarks": false)", 0, 0}, Case{"", 0, 0}}) {
        SCOPED_TRACE(std::string(c.settings) + " sleep " + std::to_string(c.dogSleep));
        Chapter chapter;
        chapter.Start("game2", R"({"name": "DogGrandPa", "position": [5, 0, 6]})", c.settings);
        // Must come after Start, because the bootstrap sets DogSleep back to 0 and would undo an
        // earlier value.
        VariblesGlobal::DogSleep = c.dogSleep;
        chapter.h.StepSeconds(110.0);
        const auto barks = chapter.Created("sound/soundDogVoice");
        // Also keeps the loop below within the four expected times.
        ASSERT_EQ(barks.size(), c.barks);
        // The barks fall 15 s and 38 s into each 50-second cycle, so the second cycle's are at 65
        // and 88. The third cycle's first would come at 115 s, after the run has ended.
        const double expected[] = {15.0, 38.0, 65.0, 88.0};
        for (size_t i = 0; i < barks.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(barks[i]->frame) / 60.0, expected[i], 0.1) << "bark " << i;
            EXPECT_EQ(barks[i]->object->transform().position(), Vec3(5.f, 0.f, 6.f));
        }
    }
}

TEST_F(GameLoadTest, TheDogFallingAsleepMidCycleStopsTheSecondBark) {
    Chapter chapter;
    chapter.Start("game2", R"({"name": "DogGrandPa"})", R"("dogBarks": true)");
    // Stops between the first bark at 15 s and the second at 38 s, so the dog falls asleep with
    // the cycle half done.
    chapter.h.StepSeconds(20.0);
    ASSERT_EQ(chapter.Created("sound/soundDogVoice").size(), 1u);
    VariblesGlobal::DogSleep = 1;
    // Goes on to 120 s, past 38, 65, 88 and 115 s, so neither the rest of this cycle nor a later
    // one may bark.
    chapter.h.StepSeconds(100.0);
    EXPECT_EQ(chapter.Created("sound/soundDogVoice").size(), 1u);
}

// ---------------------------------------------------------------- cursor

TEST_F(GameLoadTest, DesktopLocksTheCursorForTheChapterAndFreesItWhenTheSceneEnds) {
    for (const char* device : {"pc", "mobile"}) {
        SCOPED_TRACE(device);
        VariblesGlobal::_Device = device;
        Chapter chapter;
        // Taken from the world before the first scene and used after both loads, so it relies on
        // the input system outliving the scenes.
        auto& input = *chapter.h.world().system<engine::Input>();
        chapter.Start("game");
        // Anything other than "mobile" counts as a desktop here, which is why "pc" is expected to
        // lock the cursor.
        const bool desktop = std::string(device) != "mobile";
        EXPECT_EQ(input.cursorLocked(), desktop);
        EXPECT_EQ(input.cursorVisible(), !desktop);
        // An empty scene has no bootstrap of its own, so a freed cursor can only come from the end
        // of the chapter scene.
        ASSERT_TRUE(Loaded(chapter.h.LoadSceneJson(R"({"objects": []})", "main")));
        chapter.h.Step();
        EXPECT_FALSE(input.cursorLocked());
        EXPECT_TRUE(input.cursorVisible());
    }
}

// ---------------------------------------------------------------- SetupGame

TEST_F(GameLoadTest, PolicyAddressTakesWebAddressesOnly) {
    // The address is shared by the whole process, so it is saved here and put back on the last
    // line for the tests that follow.
    const std::string before = SetupGame::_LinkPolicy;
    EXPECT_EQ(before.rfind("https://", 0), 0u) << "the default is a web address";
    // Covers an empty text, other schemes, a web scheme with no host after it, and a host with a
    // space in it.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "intent://x"})
        EXPECT_FALSE(SetupGame::SetLinkPolicy(bad)) << bad;
    // After all the refusals the old address must still stand: a refused one may not be stored or
    // clear what was there.
    EXPECT_EQ(SetupGame::_LinkPolicy, before);
    EXPECT_TRUE(SetupGame::SetLinkPolicy("https://example.org/privacy"));
    EXPECT_EQ(SetupGame::_LinkPolicy, "https://example.org/privacy");
    SetupGame::_LinkPolicy = before;
}

}  // namespace
}  // namespace game
