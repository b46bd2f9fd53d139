// The grandfather on the grandmother's stage: he guards his post, answers the
// camera zones and the firecracker, falls to bullets and drops his keys once.
#include "../../support/MirroredContent.h"
#include "GrandmaStage.h"

#include "game/enemies/GrandparentBody.h"
#include "game/enemies/HumanPa.h"
#include "game/enemies/HumanPaNightmare.h"
#include "game/enemies/zones/CameraZones.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

using engine::Vec3;

// The same point serves as PositionCamera in GrandpaOptions. The stage creates him at the origin,
// so he starts at his post and needs no walk to reach it.
const Vec3 kPost{0.f, 0.f, 0.f};  // where he is created
// The height is half of the zone's 2.7 m, so the box stands on the floor. It covers 9 to 11 in x
// and z, about 14 m from his post, and a player put at this point is inside it.
const Vec3 kZoneAt{10.f, 1.35f, 10.f};

// The type name becomes the zone's component, so one helper serves the different zones. The text
// must end in a comma, because the stage appends its own objects straight after the extra ones.
std::string Zone(const std::string& type) {
    return R"({"name":"TestZone","layer":"Ignore Raycast","position":)" + Json(kZoneAt) +
           R"(,"components":[{"type":")" + type +
           R"("}],"colliders":[{"shape":"box","size":[2,2.7,2],"trigger":true}]},)";
}

// The name has to stay "GrandPA": grandmaObject() looks him up by it, and so do the tests.
// Whatever is passed as extra follows the post's point, and each object in it must bring its own
// trailing comma.
StageOptions GrandpaOptions(std::string extra = "") {
    StageOptions o;
    o.grandma = "Objects/GrandPA";
    o.name = "GrandPA";
    o.extra = Point("PositionCamera", kPost) + extra;
    return o;
}

// Valid only after Load() and while he is on his feet. After a fall Find("GrandPA") gives null,
// and this would dereference it.
HumanPa& Pa(const GrandmaStage& s) { return *s.grandmaObject()->GetComponent<HumanPa>(); }

// Created at his post, he searches it 3 s and then stands guard.
void SettleAtPost(GrandmaStage& s) {
    HumanPa& pa = Pa(s);
    s.h->Step();
    // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    ASSERT_EQ(pa.State, GrandfatherBase::kSearch);
    // The 3 s search plus a tenth of a second of margin.
    s.h->StepSeconds(3.1);
    ASSERT_EQ(pa.State, GrandfatherBase::kAtPost);
    ASSERT_TRUE(HumanPa::CameraPosition);
}

TEST(Grandpa, AtHisPostKeepsStandingWhileHeSeesThePlayer) {
    GrandmaStage s(GrandpaOptions());
    s.Load();
    ASSERT_NO_FATAL_FAILURE(SettleAtPost(s));
    // The flat distance is sqrt(25 - 0.81) = 4.92, which puts the player at about (1.68, 0.9,
    // 4.62): near, and only 20 degrees off his facing.
    const Vec3 seen = PlayerAt(5.f, 20.f);
    s.player().transform().SetPosition(seen);
    s.h->StepSeconds(2.0);
    EXPECT_EQ(VariblesGlobal::PaSee, 1);
    EXPECT_EQ(Pa(s).State, GrandfatherBase::kAtPost);
    EXPECT_LT(glm::distance(s.grandmaObject()->transform().position(), kPost), 0.05f) << "he stays at his monitors";
    EXPECT_LT(glm::distance(Pa(s)._PositionGo, seen), 0.1f) << "but keeps the player as his target";

    // A command sends him off after all.
    HumanPa::State2 = GrandfatherBase::kComeToPlayer;
    // State2 works as a letter box: the test writes a command, he reads it in this one frame,
    // starts walking and sets it back to 0.
    s.h->Step();
    EXPECT_EQ(Pa(s).State, GrandfatherBase::kWalk);
    EXPECT_EQ(HumanPa::State2, 0);
}

struct ZoneCase {
    const char* label;
    const char* zone;
    // A 1 stands for a cut cable. Camera01 matters to Zone1 and Camera02 to Zone2; the cases for
    // Zone3 and Zone5 set both and still expect a call.
    int camera01, camera02;
    // Written into HumanPa::CameraPosition once he has settled. "Away" is therefore just the flag:
    // he still stands at his post, which is why a case without a call expects kAtPost.
    bool atPost;
    bool calls;  // the icon shows and he sets off
};

class GrandpaZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(GrandpaZones, CallHimOnlyFromHisPostAndWhileTheirCameraWorks) {
    const ZoneCase& c = GetParam();
    // The three points are there in every case, but only the Zone5 branch below looks at them.
    StageOptions o = GrandpaOptions(Zone(c.zone) + Point("GrandpaPoint1", {3, 0, 3}) + Point("GrandpaPoint2", {-3, 0, 3}) +
                                    Point("GrandpaPoint3", {0, 0, 6}));
    GrandmaStage s(o);
    VariblesGlobal::GameMode = 0;  // he never sees the player: only the zone can call him
    s.Load();
    ASSERT_NO_FATAL_FAILURE(SettleAtPost(s));
    // These are set after SettleAtPost, which itself requires CameraPosition to be true, and
    // before the player enters, so that the zone meets them on its first contact.
    VariblesGlobal::Camera01 = c.camera01;
    VariblesGlobal::Camera02 = c.camera02;
    HumanPa::CameraPosition = c.atPost;

    s.player().transform().SetPosition(kZoneAt);
    // A few frames leave room for the zone to notice the player, post its command and have him
    // take it. By then State2 must be 0 again, whether or not a command was given.
    s.h->Step(3);
    EXPECT_EQ(s.h->Find("IcoCamera") != nullptr, c.calls) << c.label;
    EXPECT_EQ(Pa(s).State, c.calls ? GrandfatherBase::kWalk : GrandfatherBase::kAtPost) << c.label;
    EXPECT_EQ(HumanPa::State2, 0) << c.label << ": a command is taken in his next frame";
    if (c.calls && std::string(c.zone) == "Zone5") {
        const Vec3 go = Pa(s)._PositionGo;
        // Which of the three points he gets is left open, so any of them passes.
        EXPECT_TRUE(go == Zone5::GApoint1 || go == Zone5::GApoint2 || go == Zone5::GApoint3)
            << "Zone5 sends him to one of its points, not to the player: " << Json(go);
        EXPECT_EQ(s.h->Find("GrandpaPoint1"), nullptr) << "Zone5 removes its points once read";
        EXPECT_EQ(VariblesGlobal::Camera05activate, 1);
    } else if (c.calls) {
        // The player is put with his middle at 1.35, some 0.45 m higher than when standing. The
        // wide tolerance allows for him settling before his position is read.
        EXPECT_LT(glm::distance(Pa(s)._PositionGo, kZoneAt), 1.5f) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrandpaZones,
    ::testing::Values(ZoneCase{"Zone1 at his post", "Zone1", 0, 0, true, true},
                      ZoneCase{"Zone1 while he is away", "Zone1", 0, 0, false, false},
                      ZoneCase{"Zone4 while he is away", "Zone4", 0, 0, false, false},
                      ZoneCase{"Zone1 with its cable cut", "Zone1", 1, 0, true, false},
                      ZoneCase{"Zone1 with the other cable cut", "Zone1", 0, 1, true, true},
                      ZoneCase{"Zone2 with its cable cut", "Zone2", 0, 1, true, false},
                      ZoneCase{"Zone3 has no cable", "Zone3", 1, 1, true, true},
                      ZoneCase{"Zone5 sends him to its points", "Zone5", 1, 1, true, true}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) {
        // Test names cannot hold spaces, so "Zone1 at his post" becomes "Zone1_at_his_post".
        // Labels must stay different from each other after this, or the names would collide.
        std::string name = info.param.label;
        // The cast matters: std::isalnum is undefined for negative values, which a plain char may
        // hold.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Grandpa, InNightmareModeTheZonesCommandTheNightmareGrandfather) {
    GrandmaStage s(GrandpaOptions(Zone("Zone1")));
    VariblesGlobal::GameMode = 0;
    VariblesGlobal::GameModeNightmare = 1;
    s.Load();
    // The two flags are set against each other. If the zone looked at the ordinary grandfather's
    // flag, the icon would appear here and the next check would fail.
    HumanPa::CameraPosition = true;
    HumanPaNightmare::CameraPosition = false;
    s.player().transform().SetPosition(kZoneAt);
    s.h->Step(3);
    EXPECT_EQ(s.h->Find("IcoCamera"), nullptr) << "the Nightmare grandfather is away, so no camera sees";
    HumanPaNightmare::CameraPosition = true;
    // The player goes out of the zone for a few frames so that coming back counts as a new entry,
    // this time with the Nightmare flag on.
    s.player().transform().SetPosition(Vec3(0.f, kPlayerCentre, -30.f));
    s.h->Step(3);
    s.player().transform().SetPosition(kZoneAt);
    s.h->Step(3);
    EXPECT_EQ(HumanPaNightmare::State2, GrandfatherBase::kComeToPlayer) << "no Nightmare grandfather here takes it";
}

struct BulletCase {
    const char* held;
    // Counts the hit that fells him, so 3 means he stands after two.
    int hitsToFall;
};

class GrandpaBullets : public ::testing::TestWithParam<BulletCase> {};

TEST_P(GrandpaBullets, KnockHimDownAtTheThirdSmgHitOrAtOnce) {
    StageOptions o = GrandpaOptions();
    o.bullets = 3;
    GrandmaStage s(o);
    s.Load();
    // What the player holds when the bullet lands decides the damage; the bullets themselves are
    // the same in all cases.
    VariblesGlobal::SelectObject = GetParam().held;
    // With the SMG, bullets 0 and 1 must leave him standing and bullet 2 fells him. With a value
    // of 1 the loop does not run and bullet 0 is the last shot.
    for (int i = 0; i < GetParam().hitsToFall - 1; ++i) {
        s.Shoot(i);
        ASSERT_NE(s.h->Find("GrandPA"), nullptr) << "hit " << i + 1 << " leaves him standing";
    }
    s.Shoot(GetParam().hitsToFall - 1);
    // The fallen body is a separate object under another name. Shoot() must not be called from
    // here on, as it aims at the object named "GrandPA".
    EXPECT_EQ(s.h->Find("GrandPA"), nullptr);
    EXPECT_NE(s.h->Find("GrandPADie"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandpaBullets,
                         ::testing::Values(BulletCase{"GunSMG", 3}, BulletCase{"Pistol", 1}, BulletCase{"", 1}));

TEST(Grandpa, DropsBothKeysAtTheFirstFallAndOnlyLosesTheModelsLater) {
    // The gm_ objects are the keys lying in the world, while the PA_ ones are models on his belt.
    // A fall moves the first and removes the second.
    StageOptions o = GrandpaOptions(Point("gm_keycar", {-8, 1, 8}) + Point("gm_KeyRed", {-9, 1, 8}));
    o.bullets = 2;
    GrandmaStage s(o);
    s.Load();
    ASSERT_NE(s.h->Find("GrandPA/PA_keycar"), nullptr);
    ASSERT_NE(s.h->Find("GrandPA/PA_keyRed"), nullptr);
    // Away from both his post and the keys' starting points, so keys found here can only have been
    // brought by the fall.
    const Vec3 fellAt{1.f, 0.f, 2.f};
    Pa(s).TeleporteT(fellAt);
    s.h->Step();
    s.Shoot(0);
    ASSERT_EQ(s.h->Find("GrandPA"), nullptr);
    EXPECT_EQ(HumanPa::PA_keycar_State, 1);
    EXPECT_EQ(HumanPa::PA_keyRed_State, 1);
    const Vec3 atHisFeet = fellAt + Vec3(0.f, 0.1f, 0.f);
    EXPECT_LT(glm::distance(s.h->Find("gm_keycar")->transform().position(), atHisFeet), 0.05f);
    EXPECT_LT(glm::distance(s.h->Find("gm_KeyRed")->transform().position(), atHisFeet), 0.05f);

    // He gets up after 100 s, keys on his belt again; the next fall leaves the dropped keys be.
    s.h->StepSeconds(100.5);
    engine::GameObject* risen = s.h->Find("GrandPA");
    ASSERT_NE(risen, nullptr);
    ASSERT_NE(s.h->Find("GrandPA/PA_keycar"), nullptr);
    const Vec3 keyLies = s.h->Find("gm_keycar")->transform().position();
    // Nearly 8 m from the first fall, so a second drop would visibly move the key.
    Pa(s).TeleporteT(Vec3(-4.f, 0.f, -4.f));
    s.h->Step();
    s.Shoot(1);
    ASSERT_EQ(s.h->Find("GrandPA"), nullptr);
    EXPECT_EQ(s.h->Find("gm_keycar")->transform().position(), keyLies);
    // FindAny also finds objects that are switched off, so null means the model is gone and not
    // just hidden.
    EXPECT_EQ(s.h->FindAny("PA_keycar"), nullptr) << "the models go with him";
}

struct CommandCase {
    const char* label;
    Vec3 point;
    bool reachable;
};

class GrandpaFirecracker : public ::testing::TestWithParam<CommandCase> {};

TEST_P(GrandpaFirecracker, GoesWhereAPathLeadsOtherwiseOnHisRounds) {
    const Vec3 spots[] = {{6, 0, 6}, {-6, 0, 6}};
    StageOptions o = GrandpaOptions(Point("Spot0", spots[0], "SpawnGrandPa") + Point("Spot1", spots[1], "SpawnGrandPa"));
    // Without a walkable floor no path could be found to either point. The floor is 60 m square,
    // reaching 30 m each way, so (4, 0, 5) lies on it and (0, 0, 80) far outside.
    o.navMesh = true;
    GrandmaStage s(o);
    VariblesGlobal::GameMode = 0;
    s.Load();
    ASSERT_NO_FATAL_FAILURE(SettleAtPost(s));
    HumanPa::_PositionGo2 = GetParam().point;
    HumanPa::State2 = GrandfatherBase::kGoToPoint;
    s.h->Step();
    const Vec3 go = Pa(s)._PositionGo;
    EXPECT_EQ(Pa(s).State, GrandfatherBase::kWalk);
    if (GetParam().reachable)
        EXPECT_EQ(go, GetParam().point) << GetParam().label;
    else
        EXPECT_TRUE(go == spots[0] || go == spots[1]) << GetParam().label << ": " << Json(go);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandpaFirecracker,
                         ::testing::Values(CommandCase{"on the floor", {4, 0, 5}, true},
                                           CommandCase{"beyond the floor", {0, 0, 80}, false}));

// A firecracker going off while he holds a caught player waits for the capture
// to end: the player is not left on his death camera.
TEST(Grandpa, ANoiseDuringACaptureWaitsUntilThePlayerIsBack) {
    StageOptions o = GrandpaOptions();
    // The flat distance is sqrt(2.25 - 0.81) = 1.2, straight ahead of him: close enough that he
    // attacks in the first frame.
    o.player = PlayerAt(1.5f, 0.f);
    GrandmaStage s(o);
    s.Load();
    s.h->Step();
    HumanPa& pa = Pa(s);
    ASSERT_EQ(pa.State, GrandparentBase::kAttack);
    const Vec3 noise{5.f, 0.f, 5.f};
    HumanPa::_PositionGo2 = noise;
    HumanPa::State2 = GrandfatherBase::kGoToPoint;
    s.h->StepSeconds(2.0);
    EXPECT_EQ(pa.State, GrandparentBase::kAfterKick) << "the capture runs on";
    EXPECT_EQ(HumanPa::State2, GrandfatherBase::kGoToPoint);
    // Together with the 2 s before, this makes 5.2 s, just past the end of the capture, so the
    // waiting command has been taken too.
    s.h->StepSeconds(3.2);
    EXPECT_FALSE(VariblesGlobal::_PlayerDeath);
    EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
    EXPECT_EQ(HumanPa::State2, 0) << "taken once the player is back";
    EXPECT_EQ(pa.State, GrandfatherBase::kWalk);
}

TEST(Grandpa, HisHardModeCatchEndsInTheSecondBadEnd) {
    testsupport::MirroredContent content;
    // Stands in for the real scene, so the test only has to see which scene becomes active. The
    // content is declared before the stage and so outlives it.
    content.Put("scenes/badend.json", R"({"objects":[{"name":"BadEndStandIn"}]})");
    StageOptions o = GrandpaOptions();
    o.player = PlayerAt(1.f, 0.f);
    o.hud = true;  // the skull counter counts his catch
    GrandmaStage s(o, {.contentRoot = content.path()});
    // The stage's constructor sets mode 1, so this has to come after it, and before Load() creates
    // him.
    VariblesGlobal::GameMode = 2;
    s.Load();
    s.h->Step();
    ASSERT_EQ(Pa(s).State, GrandparentBase::kAttack);
    s.h->StepSeconds(5.1);
    EXPECT_EQ(s.h->world().activeSceneName(), "badend");
    EXPECT_EQ(VariblesGlobal::BadEndNumber, 1);
    EXPECT_EQ(VariblesGlobal::Death, 1);
}

}  // namespace
}  // namespace game::testing
