// The New Year grandfather on the grandmother's stage: he roams the "SpawnSon"
// points, sees only ahead (and turns to a player within 3 m behind him), runs
// to a far alarm for half a second, goes where the fireworks send him, lies
// down 3 s after a bullet and asks for the interstitial at the kick.
#include "../../support/MirroredContent.h"
#include "../ads/CountingAds.h"
#include "GrandmaStage.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/GrandPaSon2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::Vec3;
using VG = VariblesGlobal;

const Vec3 kPost{0.f, 0.f, 0.f};  // where the stage creates him
// Both spots lie about 8.5 m from the post and 12 m from each other, far beyond any arrival
// distance, so reaching one cannot be mistaken for standing at the post or at the other.
const Vec3 kSpot0{6.f, 0.f, 6.f};
const Vec3 kSpot1{-6.f, 0.f, 6.f};

StageOptions NewYearOptions(std::string extra = "") {
    StageOptions o;
    o.grandma = "Objects/GrandPaSon2";
    o.name = "GrandPaSon2";
    o.extra = Point("PosGrandPaSon", kPost) + Point("Spot0", kSpot0, "SpawnSon") + Point("Spot1", kSpot1, "SpawnSon") +
              extra;
    return o;
}

// Dereferences what the stage and GetComponent return without a null check, so it belongs after
// Load(), once the scene holds him.
GrandPaSon2& Pa2(const GrandmaStage& s) { return *s.grandmaObject()->GetComponent<GrandPaSon2>(); }
Vec3 Where(const GrandmaStage& s) { return s.grandmaObject()->transform().position(); }
float Speed(const GrandmaStage& s) { return s.grandmaObject()->GetComponent<engine::NavMeshAgent>()->speed; }

TEST(GrandPaSon2, RoamsBetweenHisPointsSearchingFiveSecondsAtEach) {
    StageOptions o = NewYearOptions();
    o.navMesh = true;
    GrandmaStage s(o);
    VG::GameMode = 0;  // he never sees the player
    s.Load();
    GrandPaSon2& pa = Pa2(s);
    s.h->Step(2);
    EXPECT_EQ(pa._State, GrandPaSon2::kSearching) << "he starts on his post and searches it first";
    // With the two frames above this makes about 5.13 s, just past the five-second search, so the
    // first target has been drawn by now.
    s.h->StepSeconds(5.1);
    // Kept as a copy, because _PositionGo is overwritten by the next draw while the arrival check
    // below still needs the first target.
    const Vec3 first = pa._PositionGo;
    ASSERT_TRUE(first == kSpot0 || first == kSpot1) << Json(first);
    s.h->StepSeconds(1.0);
    EXPECT_EQ(pa._State, GrandPaSon2::kWalking);
    EXPECT_EQ(pa._AnimT2, "walk");

    // The limit is 600 frames, ten seconds at 60 frames a second, for a walk of about 8.5 m; the
    // wait ends as soon as he begins to search.
    ASSERT_TRUE(s.h->StepUntil([&] { return pa._State == GrandPaSon2::kSearching; }, 60 * 10));
    EXPECT_LE(glm::distance(Where(s), first), GrandPaSon2::kArrive);
    // The animation is read one frame after the state changed, so it may follow the state with a
    // frame's delay.
    s.h->Step();
    EXPECT_EQ(pa._AnimT2, "search");
    // Brackets the search: about 4.82 s in he must still be at it, and 0.3 s later, at about 5.12
    // s, he must have stopped.
    s.h->StepSeconds(4.8);
    EXPECT_EQ(pa._State, GrandPaSon2::kSearching);
    s.h->StepSeconds(0.3);
    EXPECT_NE(pa._State, GrandPaSon2::kSearching);
    // Either spot passes, since a draw may still return the one he has just searched.
    EXPECT_TRUE(pa._PositionGo == kSpot0 || pa._PositionGo == kSpot1);
}

struct PointsCase {
    const char* label;
    std::vector<Vec3> points;
    Vec3 current;
};

class GrandPaSon2NewPoint : public ::testing::TestWithParam<PointsCase> {};

// With several points, each draw that finds the current one draws again, up to
// as many draws as there are points: the current one comes back less often than
// a plain draw would bring it.
TEST_P(GrandPaSon2NewPoint, DrawsAnotherPointWhenItCan) {
    const PointsCase& c = GetParam();
    GrandmaStage s(NewYearOptions());
    s.Load();
    GrandPaSon2& pa = Pa2(s);
    // Replaces the points gathered from the scene, so the case alone decides what can be drawn.
    // The result of _GetNewPoint() is never assigned back to _PositionGo here, so the draws are
    // compared with one fixed current point.
    pa.ArrayPoinstSon = c.points;
    pa._PositionGo = c.current;
    constexpr int kDraws = 400;
    int same = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 point = pa._GetNewPoint();
        if (c.points.empty()) {
            ASSERT_EQ(point, Vec3(0.f)) << c.label << ": no points, the origin";
            // An empty list has no member to look for, so the membership check below would fail on
            // the origin.
            continue;
        }
        ASSERT_NE(std::find(c.points.begin(), c.points.end(), point), c.points.end()) << c.label;
        same += point == c.current ? 1 : 0;
    }
    // The share a single unbiased draw would give the current point. The bound below is three
    // quarters of it: with two points 400 * 0.5 * 0.75 = 150 repeats, with three 400 / 3 * 0.75 =
    // 100. If a repeat needs every allowed draw to hit the current point, about 100 and 15 are
    // expected, which leaves room for chance.
    const double plain = c.points.empty() ? 0.0 : 1.0 / static_cast<double>(c.points.size());
    if (c.points.size() == 1) {
        EXPECT_EQ(same, kDraws) << c.label << ": the only point, again";
    } else if (c.points.size() > 1) {
        EXPECT_LT(same, kDraws * plain * 0.75) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandPaSon2NewPoint,
                         ::testing::Values(PointsCase{"none", {}, kSpot0}, PointsCase{"one", {kSpot0}, kSpot0},
                                           PointsCase{"two", {kSpot0, kSpot1}, kSpot0},
                                           PointsCase{"three", {kSpot0, kSpot1, kPost}, kSpot1}));

// Bearing is measured from his facing, so 0 is straight ahead and 180 right behind. In the table a
// caught player is also seen, but a seen one need not be caught.
struct SightCase {
    const char* label;
    float distance, bearing;
    bool seen, caught;
};

class GrandPaSon2Sight : public ::testing::TestWithParam<SightCase> {};

TEST_P(GrandPaSon2Sight, CatchesOnlyAheadAndTurnsToAPlayerCloseBehind) {
    const SightCase& c = GetParam();
    StageOptions o = NewYearOptions();
    o.player = PlayerAt(c.distance, c.bearing);
    GrandmaStage s(o);  // no walkable mesh: he stands facing +Z
    VG::GameMode = 1;
    s.Load();
    s.h->Step();
    GrandPaSon2& pa = Pa2(s);
    EXPECT_EQ(pa._State == GrandparentBase::kAttack, c.caught) << c.label;
    EXPECT_EQ(VG::_PlayerDeath, c.caught) << c.label;
    // A catch still sets his target to the player but leaves SonSee at 0; the flag is up only for
    // a player who is seen and still free.
    EXPECT_EQ(VG::SonSee, c.seen && !c.caught ? 1 : 0) << c.label;
    EXPECT_EQ(pa._PositionGo == o.player, c.seen) << c.label;
}

// The rows come in pairs around each limit. At 1.8 m a bearing of 60 degrees is a catch and 80 is
// not; behind him 2.9 m is noticed and 3.2 m is not; ahead 19 m is seen and 21 m is not. The 80
// degree bearing appears at 1.8 m and at 10 m to show that nearness, not the view, gives the
// player away there.
INSTANTIATE_TEST_SUITE_P(Cases, GrandPaSon2Sight,
                         ::testing::Values(SightCase{"ahead within 2 m", 1.8f, 0.f, true, true},
                                           SightCase{"60 degrees off within 2 m", 1.8f, 60.f, true, true},
                                           SightCase{"80 degrees off within 2 m", 1.8f, 80.f, true, false},
                                           SightCase{"behind within 2 m", 1.5f, 180.f, true, false},
                                           SightCase{"behind within 3 m", 2.9f, 180.f, true, false},
                                           SightCase{"behind beyond 3 m", 3.2f, 180.f, false, false},
                                           SightCase{"80 degrees off at 10 m", 10.f, 80.f, false, false},
                                           SightCase{"ahead at 19 m", 19.f, 0.f, true, false},
                                           SightCase{"ahead beyond his 20 m", 21.f, 0.f, false, false}));

TEST(GrandPaSon2, RemembersWhereThePlayerWentForASecond) {
    StageOptions o = NewYearOptions();
    o.player = PlayerAt(10.f, 0.f);
    GrandmaStage s(o);
    VG::GameMode = 1;
    s.Load();
    s.h->Step();
    ASSERT_EQ(VG::SonSee, 1);
    // At 135 degrees from his facing and about 17 m away, this is outside both his view and the 3
    // m behind him, so from here on only memory can keep SonSee up.
    const Vec3 hidden{12.f, kPlayerCentre, -12.f};  // behind him now
    s.player().transform().SetPosition(hidden);
    s.h->StepSeconds(0.9);
    EXPECT_EQ(VG::SonSee, 1);
    s.h->StepSeconds(0.2);
    EXPECT_EQ(VG::SonSee, 0);
    // The target is the new place, not the one where he last had the player in view: while the
    // memory lasts he keeps following the player's actual position.
    EXPECT_EQ(Pa2(s)._PositionGo, hidden);
}

// A burst of 3.5 is his ordinary pace, so the 15 m row states that a near alarm does not make him
// run.
struct AlarmCase {
    float distance;
    float burst;  // his speed for half a second
};

class GrandPaSon2Alarm : public ::testing::TestWithParam<AlarmCase> {};

TEST_P(GrandPaSon2Alarm, SendsHimToThePlayerAtARunWhenFar) {
    const AlarmCase& c = GetParam();
    StageOptions o = NewYearOptions();
    // At 15 m or more behind him sight cannot set the target, so a match with the player's
    // position must come from the alarm.
    o.player = PlayerAt(c.distance, 180.f);  // behind him, unseen
    GrandmaStage s(o);
    VG::GameMode = 1;
    s.Load();
    s.h->Step();
    ASSERT_FLOAT_EQ(Speed(s), 3.5f);
    // _State2 is a static command slot: whoever wants him writes it, and he acts on it in his next
    // frame and puts it back to 0.
    GrandPaSon2::_State2 = GrandPaSon2::kComeToPlayer;
    s.h->Step();
    EXPECT_EQ(GrandPaSon2::_State2, 0);
    EXPECT_EQ(Pa2(s)._PositionGo, o.player);
    EXPECT_FLOAT_EQ(Speed(s), c.burst) << c.distance << " m";
    // About 0.47 s after the command the burst must still hold; the next 0.1 s takes it to about
    // 0.57 s, past the half second.
    s.h->StepSeconds(0.45);
    EXPECT_FLOAT_EQ(Speed(s), c.burst) << c.distance << " m";
    s.h->StepSeconds(0.1);
    EXPECT_FLOAT_EQ(Speed(s), 3.5f) << c.distance << " m: back to his pace";
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandPaSon2Alarm,
                         ::testing::Values(AlarmCase{35.f, 9.f}, AlarmCase{25.f, 6.f}, AlarmCase{15.f, 3.5f}));

TEST(GrandPaSon2, GoesWhereTheFireworksSendHimAndHeadsHomeWhenStuck) {
    GrandmaStage s(NewYearOptions());  // no walkable mesh: he cannot take a step
    VG::GameMode = 0;
    s.Load();
    s.h->Step();
    GrandPaSon2& pa = Pa2(s);
    const Vec3 salute{10.f, 0.f, 10.f};
    // The command carries no place of its own, so the destination must be in _PositionGo2 before
    // the frame that reads kGoToPoint.
    GrandPaSon2::_PositionGo2 = salute;
    GrandPaSon2::_State2 = GrandPaSon2::kGoToPoint;
    s.h->Step();
    EXPECT_EQ(GrandPaSon2::_State2, 0);
    EXPECT_EQ(pa._PositionGo, salute);
    EXPECT_EQ(pa._State, GrandPaSon2::kWalking);
    s.h->StepSeconds(5.8);
    EXPECT_EQ(pa._PositionGo, salute);
    // He is still in the walking state with a target, yet plays idle: the animation follows
    // whether he really moves, not the state.
    EXPECT_EQ(pa._AnimT2, "idle");
    s.h->StepSeconds(0.3);
    // Giving up sends him to his post rather than to one of the roaming spots.
    EXPECT_EQ(pa._PositionGo, kPost) << "six seconds without a step";
}

// The field shots is the number of hits that lays him down with the held weapon, and downFor is
// how long he then stays there, in seconds.
struct BulletCase {
    const char* label;
    const char* held;
    int hide;
    int shots;
    float downFor;
};

class GrandPaSon2Bullets : public ::testing::TestWithParam<BulletCase> {};

// The player stands in his view all along: lying down he sees nothing.
TEST_P(GrandPaSon2Bullets, LayHimDownEvenWhileThePlayerHides) {
    const BulletCase& c = GetParam();
    StageOptions o = NewYearOptions();
    o.player = PlayerAt(10.f, 0.f);
    // Each round uses bullets of its own. With five shots the first round fires 0 to 4 and the
    // second 5 to 9, as the index round * shots + i gives.
    o.bullets = 2 * c.shots;
    GrandmaStage s(o);
    VG::GameMode = 1;
    s.Load();
    s.h->Step();
    // The weapon is told by the name in SelectObject, which is why the same kind of bullet counts
    // as one pistol hit or as one of five SMG hits.
    VG::SelectObject = c.held;
    VG::PlayerHide = c.hide;
    GrandPaSon2& pa = Pa2(s);
    // Twice: the SMG's count starts again once it has laid him down.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < c.shots - 1; ++i) {
            s.Shoot(round * c.shots + i);
            ASSERT_NE(pa._State, GrandparentBase::kDown) << c.label << ": round " << round << ", hit " << i + 1;
        }
        s.Shoot(round * c.shots + c.shots - 1);
        ASSERT_EQ(pa._State, GrandparentBase::kDown) << c.label << ", round " << round;
        EXPECT_EQ(pa._AnimT2, "die");
        // The two waits add up to downFor: for a pistol bullet he must be down after 2.7 s and up
        // after 3 s.
        s.h->StepSeconds(c.downFor - 0.3);
        EXPECT_EQ(pa._State, GrandparentBase::kDown) << c.label << ": still down";
        s.h->StepSeconds(0.3);
        EXPECT_NE(pa._State, GrandparentBase::kDown) << c.label << ": up again";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandPaSon2Bullets,
                         ::testing::Values(BulletCase{"a pistol bullet", "Pistol", 0, 1, 3.f},
                                           BulletCase{"a pistol bullet while the player hides", "Pistol", 1, 1, 3.f},
                                           BulletCase{"five SMG hits", "GunSMG", 0, 5, 30.f}));

TEST(GrandPaSon2, HisCatchAsksForTheInterstitialAtTheKickAndLaughsEveryTime) {
    StageOptions o = NewYearOptions();
    o.player = PlayerAt(1.5f, 0.f);
    o.hud = true;
    o.ads = true;
    GrandmaStage s(o);
    VG::GameMode = 1;
    s.Load();
    GrandPaSon2& pa = Pa2(s);
    s.h->Step();
    // The catch happens in the first frame, and the times below count from it: the kick falls
    // between 0.3 and 0.45 s, the release between 4.35 and 4.55 s.
    ASSERT_EQ(pa._State, GrandparentBase::kAttack);
    EXPECT_EQ(VG::PlayerHide, 1);
    EXPECT_TRUE(s.h->FindAny("CameraGrandPaSon")->activeSelf());
    auto* ads = dynamic_cast<CountingAds*>(ADSTarnwick::instance.Get());
    ASSERT_NE(ads, nullptr);
    s.h->StepSeconds(0.3);
    EXPECT_EQ(ads->inters, 0);
    s.h->StepSeconds(0.15);
    EXPECT_EQ(pa._State, GrandparentBase::kAfterKick);
    EXPECT_EQ(ads->inters, 1);
    EXPECT_EQ(s.h->CreatedCount("soundHuman/LaughSon1"), 1u);
    s.h->StepSeconds(3.9);  // 4.35 s after the catch
    EXPECT_EQ(VG::Death, 0);
    s.h->StepSeconds(0.2);
    EXPECT_EQ(pa._State, GrandPaSon2::kWalking) << "he sets off again from home";
    EXPECT_EQ(VG::Death, 1);
    // Still one request: the end of the catch must not ask for a second interstitial.
    EXPECT_EQ(ads->inters, 1);
    EXPECT_FALSE(VG::_PlayerDeath);
    EXPECT_EQ(s.player().transform().position(), s.h->Find("SpawnPoint")->transform().position());
    EXPECT_LT(glm::distance(Where(s), pa._DefaultPosition), 1e-4f);
    EXPECT_FALSE(s.h->FindAny("CameraGrandPaSon")->activeSelf());
}

TEST(GrandPaSon2, HisHardModeCatchEndsInTheSecondBadEnd) {
    // Declared before the stage so that it is destroyed after it; the stage reads its scenes from
    // this directory, and the switch to badend needs the file put there.
    testsupport::MirroredContent content;
    content.Put("scenes/badend.json", R"({"objects":[{"name":"BadEndStandIn"}]})");
    StageOptions o = NewYearOptions();
    o.player = PlayerAt(1.f, 0.f);
    GrandmaStage s(o, {.contentRoot = content.path()});
    VG::GameMode = 2;
    s.Load();
    s.h->Step();
    ASSERT_EQ(Pa2(s)._State, GrandparentBase::kAttack);
    s.h->StepSeconds(4.5);
    EXPECT_EQ(s.h->world().activeSceneName(), "badend");
    // The number counts from zero, so 1 is the second bad end. The death is counted too, although
    // the scene changes.
    EXPECT_EQ(VG::BadEndNumber, 1);
    EXPECT_EQ(VG::Death, 1);
}

}  // namespace
}  // namespace game::testing
