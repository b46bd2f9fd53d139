// Chapter 3's own behaviours on small fixtures: the opening cut-scene phase by
// phase and its skip, the camera volumes that call the grandfather, and the
// cameras that only the gun's bullets break.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/nav/Navigation.h"
#include "game/ads/RewardPanels.h"
#include "game/chapters/game3/CameraZones.h"
#include "game/chapters/game3/Game3Intro.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;

// A kinematic body far off, to be moved into trigger volumes.
std::string Body(const char* name, const char* tag) {
    // The string has no trailing comma, so Load puts one between two bodies itself. The body is
    // kinematic, so it stays where a test puts it, and z -30 lies well outside the volumes Load
    // builds, the nearest of which ends at z -1.5.
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag +
           R"(", "position": [0, 1, -30], "colliders": [{"shape": "capsule", "radius": 0.3, "height": 1.6}],
               "components": [{"type": "Rigidbody", "isKinematic": true}]})";
}

// ---------------------------------------------------------------- the intro

class ChapterThreeIntro : public ::testing::Test {
protected:
    // Loads the stage and runs one frame, so Game3Intro has already opened the gate when a test
    // begins. The fixture places the two Zabor halves at z -3 and 3, their shut places, which
    // ExpectGateShut compares against, so the two must change together.
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "Canvas"}, {"name": "PanelBlock"},
            {"name": "Zabor1", "position": [-20, 1, -3]}, {"name": "Zabor2", "position": [-20, 1, 3]},
            {"name": "CopCar", "position": [-16, 0, 6]},
            {"name": "CubeSvet1"}, {"name": "CubeSvet2"},
            {"name": "SphereLookIntro", "position": [-24, 1.6, -0.5]},
            {"name": "CameraPromo", "position": [-18, 1.6, 0],
             "colliders": [{"shape": "box", "size": [0.3, 0.3, 0.3]}],
             "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                            {"type": "AudioSource", "volume": 1}]},
            {"name": "GrandPaSon", "position": [-16.5, 0, 0], "components": [{"type": "Game3Intro"}]}
        ]})")));
        h.Step();
    }
    // FindAny finds inactive objects too, so true means the object has left the world, not that it
    // was merely switched off.
    bool Gone(const char* name) const { return h.FindAny(name) == nullptr; }
    float Z(const char* name) const { return h.FindAny(name)->transform().position().z; }
    // Null once the intro component or its object is gone, so check it before reading State1.
    Game3Intro* Intro() const {
        const engine::GameObject* son = h.FindAny("GrandPaSon");
        return son ? son->GetComponent<Game3Intro>() : nullptr;
    }
    void ExpectGateShut() const {
        EXPECT_FLOAT_EQ(Z("Zabor1"), -3.f);
        EXPECT_FLOAT_EQ(Z("Zabor2"), 3.f);
    }
    gametest::GameHarness h;
};

TEST_F(ChapterThreeIntro, EachPhaseStartsOnTimeAndDoesItsOneThing) {
    // The gate stands open and the adversaries wait while it plays.
    EXPECT_TRUE(VG::PauseGame);
    EXPECT_FLOAT_EQ(Z("Zabor1"), -3.f - Game3Intro::kGateSlide);
    EXPECT_FLOAT_EQ(Z("Zabor2"), 3.f + Game3Intro::kGateSlide);

    // Rows must stay in time order, because the loop below steps forwards from one to the next.
    // The checks in "happened" run three frames after the phase's start.
    struct Row {
        int phase;
        double startsAt;  // seconds into the intro
        std::function<void()> happened;
    };
    // The expected values below are offsets from this point, not positions. Between the rows for
    // phases 2 and 4 the z offset goes from 13 to -15, so the sphere swings back by 28 and ends on
    // the other side of where it began.
    const engine::Vec3 look0 = h.Find("SphereLookIntro")->transform().position();
    const auto look = [&] { return h.Find("SphereLookIntro")->transform().position() - look0; };
    const Row rows[] = {
        {1, 1.0, [] {}},
        {2, 3.0, [&] { EXPECT_NEAR(look().y, 4.4f, 0.05f); EXPECT_NEAR(look().z, 13.f, 0.15f); }},
        {3, 5.0, [&] { EXPECT_TRUE(Gone("CubeSvet1")); EXPECT_FALSE(Gone("CubeSvet2")); }},
        {4, 7.0, [&] { EXPECT_NEAR(look().x, -8.f, 0.1f); EXPECT_NEAR(look().z, -15.f, 0.3f); }},
        {5, 9.0, [&] { EXPECT_TRUE(Gone("CubeSvet2")); }},
        {6, 11.0, [&] {
             EXPECT_EQ(h.CreatedCount("Sound/SoundHey"), 1u);
             // The fixture starts this source at volume 1, so a value near 0 shows that the intro
             // has faded it out by now.
             EXPECT_NEAR(h.Find("CameraPromo")->GetComponent<engine::AudioSource>()->volume, 0.f, 0.01f);
         }},
        {7, 11.4, [] {}},
        {8, 12.4, [&] { EXPECT_EQ(Intro()->AnimT2, "attack"); EXPECT_NEAR(look().x, 60.f, 1.5f); }},
        {9, 12.9, [&] {
             EXPECT_EQ(h.CreatedCount("sound/kickSound"), 1u);
             // The fixture makes this body kinematic, and this phase hands it over to physics. The
             // game stays paused until the next row, four seconds later, when the gate shuts as
             // well.
             EXPECT_FALSE(h.Find("CameraPromo")->GetComponent<engine::Rigidbody>()->isKinematic);
             EXPECT_TRUE(VG::PauseGame);
         }},
        {10, 16.9, [&] {
             EXPECT_FALSE(Gone("Chapter3"));
             EXPECT_FALSE(VG::PauseGame);
             ExpectGateShut();
         }},
        {11, 21.9, [&] {
             for (const char* gone : {"Chapter3", "PanelBlock", "CameraPromo"}) EXPECT_TRUE(Gone(gone)) << gone;
             EXPECT_EQ(Intro(), nullptr);
             EXPECT_EQ(VG::_SkipPromo, 1);  // the skip button goes with it
         }},
    };
    constexpr double kFrame = 1.0 / 60.0;
    // SetUp has already run the intro's first frame. Starting from zero would make every row land
    // one frame late.
    double now = 1 * kFrame;  // the set-up's frame
    for (const Row& row : rows) {
        SCOPED_TRACE("phase " + std::to_string(row.phase));
        // Stops two frames before the phase is due, checks that the old one still holds, then goes
        // two frames past. For phase 2 at 3.0 s, frame 180, the clock stands at frame 63 after the
        // first row, so 115 frames lead to 178, where State1 is still 1, and four more to 182,
        // where it is 2. Rows must lie more than five frames apart for this wait to stay positive.
        h.StepSeconds(row.startsAt - now - 2 * kFrame);
        ASSERT_NE(Intro(), nullptr);
        EXPECT_EQ(Intro()->State1, row.phase - 1);
        h.Step(4);
        now = row.startsAt + 2 * kFrame;
        // The last row expects the component to be gone, and reading State1 then would go through
        // a null pointer.
        if (row.phase < Game3Intro::kLastPhase) {
            EXPECT_EQ(Intro()->State1, row.phase);
        }
        h.Step();
        now += kFrame;
        row.happened();
    }
    ExpectGateShut();
}

// A skip ends it as its last phases would, before the gate shut or after.
TEST_F(ChapterThreeIntro, SkipLeavesTheGateShutTheGameRunningAndTheViewThePlayers) {
    // At 3.0 s the gate is still open. At 18.0 s, between phase 10 at 16.9 and the end at 21.9, it
    // is already shut and the title is up, so a skip that slid the halves by kGateSlide once more
    // would miss -3 and 3.
    for (double skipAt : {3.0, 18.0}) {
        SCOPED_TRACE("skipped at " + std::to_string(skipAt));
        // The test runner has called this once already. Calling it again gives both passes a fresh
        // stage, since the first skip removes the camera, the panel and the intro itself.
        SetUp();
        h.StepSeconds(skipAt);
        VG::_SkipPromo = 1;  // the SKIP button's doing
        h.Step(2);
        ExpectGateShut();
        EXPECT_FALSE(VG::PauseGame);
        for (const char* gone : {"PanelBlock", "CameraPromo", "Chapter3"}) EXPECT_TRUE(Gone(gone)) << gone;
        EXPECT_EQ(Intro(), nullptr);
        // The flag is static and belongs to no scene, so it is cleared here to keep this pass's
        // skip out of the next one.
        VG::_SkipPromo = 0;
    }
}

// ---------------------------------------------------------------- the camera volumes

class ChapterThreeCameras : public ::testing::Test {
protected:
    // Takes the mode as a parameter, which SetUp could not, and writes it into both zones as a
    // JSON literal. No registry in this fixture fills the text tables, so the two messages are set
    // by hand, and they differ so that a test can tell which one was shown.
    void Load(bool alarmOnEveryEntry) {
        VariblesGlobalText::Text70 = "You need to break the camera.";
        VariblesGlobalText::Text96 = "You need to disconnect cameras from electricity.";
        const std::string every = alarmOnEveryEntry ? "true" : "false";
        ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects": [)") + R"(
            {"name": "Canvas"}, {"name": "PosPoliceTeleport", "position": [20, 0, 5]},
            {"name": "CopCar1y1", "position": [22, 0, 5]},
            {"name": "GrandPaSon", "position": [0, 0, 30]},
            {"name": "Zone1", "position": [0, 1, 0], "colliders": [{"shape": "box", "size": [3, 2, 3], "trigger": true}],
             "components": [{"type": "ZoneGame3", "alarmOnEveryEntry": )" + every + R"(}]},
            {"name": "Zone2", "position": [0, 1, 20], "colliders": [{"shape": "box", "size": [3, 2, 3], "trigger": true}],
             "components": [{"type": "ZoneGame3", "alarmOnEveryEntry": )" + every + R"(}]},
            {"name": "Camera1", "position": [0, 3, 10], "colliders": [{"shape": "box", "size": [0.6, 0.6, 0.6], "trigger": true}],
             "components": [{"type": "CameraGame3Zone", "NumberCamera": "1"}]},
            )" + Body("FPSController", "Player") + "," + Body("Bullet", "bullet") + "]}")));
        h.Step();
    }
    // Puts the body in the volume for three frames so that physics reports the entry, then takes
    // it back to its far corner for three more. Without the way back, a second call for the same
    // volume would find the body already inside and there would be no new entry.
    void Enter(const char* body, const engine::Vec3& at) {
        h.Find(body)->transform().SetPosition(at);
        h.Step(3);
        h.Find(body)->transform().SetPosition({0, 1, -30});
        h.Step(3);
    }
    void WalkIn(float z = 0.f) { Enter("FPSController", {0, 1, z}); }
    // Counts boxes created, not boxes on screen, so the tests expect running totals.
    size_t Said() const { return h.CreatedCount("UI/infobox"); }
    gametest::GameHarness h;
};

TEST_F(ChapterThreeCameras, TheSonsCamerasSayItOnceAndCallHimOnlyFromHisPost) {
    Load(false);
    EXPECT_FLOAT_EQ(h.Find("CopCar1y1")->transform().position().y, -ZoneGame3::kCarHidden);

    // This entry uses up the one message although nobody is called. That is why the total still
    // stands at 1 after the two entries below.
    GrandPaSon::CameraPosition = false;  // away from the monitors: nobody sees
    WalkIn();
    EXPECT_EQ(Said(), 1u);
    EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text70);
    EXPECT_EQ(GrandPaSon::State2, 0);
    EXPECT_EQ(h.Find("IcoCamera"), nullptr);

    GrandPaSon::CameraPosition = true;
    for (int entry = 0; entry < 2; ++entry) {
        // Put back before each entry, so that the 1 expected afterwards can come from that entry
        // alone.
        GrandPaSon::State2 = 0;
        WalkIn();
        EXPECT_EQ(GrandPaSon::State2, 1);
    }
    EXPECT_EQ(Said(), 1u);
    EXPECT_NE(h.Find("IcoCamera"), nullptr);
    EXPECT_FLOAT_EQ(h.Find("CopCar1y1")->transform().position().y, -ZoneGame3::kCarHidden);
}

// Two cameras share the one police car; either brings it back to its own place.
TEST_F(ChapterThreeCameras, WhereEveryEntryAlarmsThePoliceComeEachTime) {
    Load(true);
    // Both zones have started and share this car, yet it is lowered once: from y 0 to -kCarHidden,
    // not to twice that.
    EXPECT_FLOAT_EQ(h.Find("CopCar1y1")->transform().position().y, -ZoneGame3::kCarHidden);
    GrandPaSon::CameraPosition = true;
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE(entry);
        VG::SonSee = 0;
        // The entry before has moved him to the police point at (20, 0, 5). Unless he is put back,
        // the position check below would pass without any new move.
        h.Find("GrandPaSon")->transform().SetPosition({0, 0, 30});
        // Entries 1 and 3 use Zone1 at z 0 and entry 2 uses Zone2 at z 20, so the car must return
        // to the same place whichever zone calls it.
        WalkIn(entry == 2 ? 20.f : 0.f);
        EXPECT_EQ(Said(), static_cast<size_t>(entry));
        EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text96);
        EXPECT_EQ(h.Find("GrandPaSon")->transform().position(), engine::Vec3(20, 0, 5));
        EXPECT_EQ(h.Find("CopCar1y1")->transform().position(), engine::Vec3(22, 0, 5));
        EXPECT_EQ(VG::SonSee, 1);
        EXPECT_EQ(GrandPaSon::State2, 1);
    }
    EXPECT_EQ(h.CreatedCount("Sound/SoundSignalizaciya"), 1u);  // the siren while no camera icon is up
}

TEST_F(ChapterThreeCameras, OnlyTheGunsBulletBreaksACameraAndItsVolume) {
    Load(false);
    struct Row {
        const char* held;
        const char* body;
        bool breaks;
    };
    // All rows share one loaded scene, so the row that breaks the camera has to come last: after
    // it there is no Camera1 left to hit. The rows before it lack either the right gun or the
    // right body.
    const Row rows[] = {{"Pistol", "Bullet", false}, {"", "Bullet", false},
                        {"GunSMG", "FPSController", false}, {"GunSMG", "Bullet", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.held) + " " + row.body);
        VG::SelectObject = row.held;
        Enter(row.body, {0, 3, 10});
        EXPECT_EQ(h.Find("Camera1") == nullptr, row.breaks);
        EXPECT_EQ(h.Find("Zone1") == nullptr, row.breaks);
    }
}

}  // namespace
}  // namespace game

// ---------------------------------------------------------------- the scene

namespace game {
namespace {

// "game3" as the game starts it: one of the three cells stands open, the
// opening holds the grandparents at the open gate, and a skip hands the chapter
// over shut and running; his rounds and her points are all on foot from his post.
TEST(ChapterThreeScene, OneCellOpenAndTheSkippedOpeningLeavesTheGateShut) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("game3")));
    h.Step();
    int open = 0;
    for (const char* cell : {"1", "2", "3"}) {
        // A cell is open when both of its doors are missing: for cell 2 these are DoorTurma12 and
        // DoorTurma22. The test counts open cells instead of naming one, so it holds whichever
        // cell the scene opens.
        const bool back = h.FindAny(std::string("DoorTurma1") + cell) == nullptr;
        const bool front = h.FindAny(std::string("DoorTurma2") + cell) == nullptr;
        EXPECT_EQ(back, front) << "cell " << cell;
        open += back ? 1 : 0;
    }
    EXPECT_EQ(open, 1);

    const float shutZ = -3.f;  // where the scene puts "Zabor1"
    EXPECT_TRUE(VariblesGlobal::PauseGame);
    EXPECT_FLOAT_EQ(h.FindAny("Zabor1")->transform().position().z, shutZ - Game3Intro::kGateSlide);
    h.StepSeconds(2.0);
    // Goes through the real button, unlike the small fixture above, which sets the flag itself, so
    // the button's wiring is covered too.
    h.Find("PromoSkip")->GetComponent<PanelPromoSkip>()->_ClickSkip();
    h.Step(2);
    EXPECT_FALSE(VariblesGlobal::PauseGame);
    EXPECT_FLOAT_EQ(h.FindAny("Zabor1")->transform().position().z, shutZ);
    for (const char* gone : {"CameraPromo", "CanvasPromoSkip", "PanelBlock"}) EXPECT_EQ(h.FindAny(gone), nullptr) << gone;
    EXPECT_EQ(h.FindAny("GrandPaSon")->GetComponent<Game3Intro>(), nullptr);

    const auto* nav = h.world().system<engine::Navigation>();
    ASSERT_TRUE(nav && nav->hasMesh());
    const engine::Vec3 post = h.FindAny("PosGrandPaSon")->transform().position();
    for (const char* to : {"VendingVodaP1", "VendingVodaP2", "CubeWW2", "CubeUU1", "CubeKrilcoV1"}) {
        const engine::Vec3 at = h.FindAny(to)->transform().position();
        engine::NavMeshPath path;
        ASSERT_TRUE(nav->CalculatePath(post, at, path)) << to;
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "no way to " << to;
        // The targets need not stand exactly on the walkable mesh, so the path's last corner may
        // lie up to 1.5 away, height included.
        EXPECT_LT(glm::length(path.corners.back() - at), 1.5f) << "the way to " << to << " stops short";
    }
}

}  // namespace
}  // namespace game
