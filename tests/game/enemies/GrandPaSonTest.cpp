// The son chapter's grandfather on the grandmother's stage: he sits at his post,
// goes where he is sent or where he saw the player, searches 5 s away from his
// post and walks back; bullets lay him down (never a body); his catch counts
// the death itself; the chapter's timer sends him on his round at 49 s.
#include "../../support/MirroredContent.h"
#include "../ads/CountingAds.h"
#include "GrandmaStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/core/GameLoad.h"
#include "game/enemies/GrandPaSon.h"
#include "game/enemies/zones/CameraZones.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

using engine::Vec3;
using VG = VariblesGlobal;

const Vec3 kPost{0.f, 0.f, 0.f};  // where the stage creates him
// Each machine stands about 11.3 m from the post, so he has a real walk in both directions and
// cannot pass for being at his post when he gets there.
const Vec3 kVending1{8.f, 0.f, 8.f};
const Vec3 kVending2{-8.f, 0.f, 8.f};

// The extra text is joined to the scene's objects as raw JSON, so a fragment passed in must end
// with a comma, as the one from Bootstrap() does.
StageOptions SonOptions(std::string extra = "") {
    StageOptions o;
    o.grandma = "Objects/GrandPaSon";
    o.name = "GrandPaSon";
    o.extra = Point("PosGrandPaSon", kPost) + Point("VendingVodaP1", kVending1) + Point("VendingVodaP2", kVending2) +
              extra;
    return o;
}

GrandPaSon& Son(const GrandmaStage& s) { return *s.grandmaObject()->GetComponent<GrandPaSon>(); }
Vec3 Where(const GrandmaStage& s) { return s.grandmaObject()->transform().position(); }
float Volume(const GrandmaStage& s) { return s.grandmaObject()->GetComponent<engine::AudioSource>()->volume; }

TEST(GrandPaSon, GoesWhereHeIsSentSearchesFiveSecondsAndSitsDownAtHisPostAgain) {
    // Read before a stage exists: the flag must be true without any scene having set it.
    EXPECT_TRUE(GrandPaSon::CameraPosition) << "he sits at his post when the game starts";
    StageOptions o = SonOptions();
    o.navMesh = true;
    GrandmaStage s(o);
    VG::GameMode = 0;  // he never sees the player
    s.Load();
    GrandPaSon& son = Son(s);
    s.h->Step(10);
    // Sitting has no state of its own. At his post he is in kWalk with CameraPosition true, the
    // idle animation and his steps silent, so the state alone does not tell whether he is moving.
    EXPECT_EQ(son.State, GrandPaSon::kWalk);
    EXPECT_TRUE(GrandPaSon::CameraPosition);
    EXPECT_EQ(son.AnimT2, "idle");
    EXPECT_EQ(Volume(s), 0.f) << "his steps are heard only while he walks";

    GrandPaSon::State2 = GrandPaSon::kGoToVending;
    s.h->Step();
    EXPECT_EQ(GrandPaSon::State2, 0);
    // A copy, since PositionGo is static and is turned back to the post once the search ends,
    // while the arrival check needs the machine.
    const Vec3 machine = GrandPaSon::PositionGo;
    ASSERT_TRUE(machine == kVending1 || machine == kVending2) << Json(machine);
    s.h->StepSeconds(1.0);
    EXPECT_FALSE(GrandPaSon::CameraPosition);
    EXPECT_EQ(son.AnimT2, "walk");
    EXPECT_EQ(Volume(s), 1.f);

    ASSERT_TRUE(s.h->StepUntil([&] { return son.State == GrandPaSon::kSearch; }, 60 * 10));
    EXPECT_LE(glm::distance(Where(s), machine), GrandPaSon::kArrive + 0.05f);
    s.h->Step();
    EXPECT_EQ(son.AnimT2, "search");
    // About 4.92 s into the search he must still be at it; 0.2 s later, at about 5.12 s, he must
    // be on his way.
    s.h->StepSeconds(4.9);
    EXPECT_EQ(son.State, GrandPaSon::kSearch);
    s.h->StepSeconds(0.2);
    EXPECT_EQ(son.State, GrandPaSon::kWalk);
    EXPECT_EQ(GrandPaSon::PositionGo, kPost) << "then home";

    // CameraPosition turning true again is the sign that he is home. The limit is 900 frames, 15 s
    // at 60 frames a second, for about 11.3 m.
    ASSERT_TRUE(s.h->StepUntil([&] { return GrandPaSon::CameraPosition; }, 60 * 15));
    s.h->StepSeconds(1.0);
    EXPECT_EQ(son.State, GrandPaSon::kWalk);
    EXPECT_LT(glm::distance(Where(s), kPost), GrandPaSon::kAtPost);
    EXPECT_EQ(son.AnimT2, "idle");
}

struct CommandCase {
    const char* label;
    int command;
    int stateBefore;  // what he is doing goes on
};

class GrandPaSonCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(GrandPaSonCommands, AreTakenInHisNextFrameAndOnlyMoveHisTarget) {
    const CommandCase& c = GetParam();
    GrandmaStage s(SonOptions());
    VG::GameMode = 0;
    s.Load();
    s.h->Step();
    // The zone points are statics, filled by hand here because the scene has no zone to do it.
    // They differ from the vending machines and the post, so a match shows which command was
    // obeyed.
    Zone5::GApoint1 = {3, 0, 3};
    Zone5::GApoint2 = {-3, 0, 3};
    Zone5::GApoint3 = {0, 0, 6};
    GrandPaSon& son = Son(s);
    // The state is forced instead of being played out, and the search timer gets its full five
    // seconds with it: the timer runs down, and a spent one could end the search in the very frame
    // that takes the command, changing both state and target.
    son.State = c.stateBefore;
    son.TimerSearch = 5.f;
    GrandPaSon::State2 = c.command;
    s.h->Step();
    EXPECT_EQ(GrandPaSon::State2, 0) << c.label;
    EXPECT_EQ(son.State, c.stateBefore) << c.label;
    const Vec3 go = GrandPaSon::PositionGo;
    switch (c.command) {
        case GrandPaSon::kComeToPlayer: EXPECT_EQ(go, s.player().transform().position()) << c.label; break;
        case GrandPaSon::kGoToZonePoint:
            EXPECT_TRUE(go == Zone5::GApoint1 || go == Zone5::GApoint2 || go == Zone5::GApoint3) << Json(go);
            break;
        // The remaining command is kGoToVending, which may pick either machine.
        default: EXPECT_TRUE(go == kVending1 || go == kVending2) << Json(go); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandPaSonCommands,
                         ::testing::Values(CommandCase{"to the player", GrandPaSon::kComeToPlayer, GrandPaSon::kWalk},
                                           CommandCase{"to the player while he searches", GrandPaSon::kComeToPlayer,
                                                       GrandPaSon::kSearch},
                                           CommandCase{"to a zone point", GrandPaSon::kGoToZonePoint, GrandPaSon::kWalk},
                                           CommandCase{"to the vending machines while he searches",
                                                       GrandPaSon::kGoToVending, GrandPaSon::kSearch}));

TEST(GrandPaSon, TheRoundGoesToTheFirstVendingMachineThreeTimesInFour) {
    GrandmaStage s(SonOptions());
    VG::GameMode = 0;
    s.Load();
    // At 60 frames a second 300 rounds take 5 s. A longer run without a walkable mesh would mix
    // his turn for home into the targets counted here.
    constexpr int kRounds = 300;  // within the 6 s after which a stuck man heads home
    int second = 0;
    for (int i = 0; i < kRounds; ++i) {
        GrandPaSon::State2 = GrandPaSon::kGoToVending;
        s.h->Step();
        ASSERT_TRUE(GrandPaSon::PositionGo == kVending1 || GrandPaSon::PositionGo == kVending2);
        second += GrandPaSon::PositionGo == kVending2 ? 1 : 0;
    }
    // A quarter of 300 is 75 trips to the second machine; the tolerance of 0.07 accepts roughly 54
    // to 96, which allows for chance but would not pass an even split of 150.
    EXPECT_NEAR(static_cast<double>(second) / kRounds, 0.25, 0.07);
}

TEST(GrandPaSon, APauseHoldsHimAndHisCommandsUntilItEnds) {
    GrandmaStage s(SonOptions());
    VG::GameMode = 0;
    s.Load();
    s.h->Step();
    VG::PauseGame = true;
    // Given during the pause on purpose: the command must wait in its slot, neither obeyed nor
    // lost, and be taken in the first frame after the pause.
    GrandPaSon::State2 = GrandPaSon::kComeToPlayer;
    s.h->Step(10);
    EXPECT_EQ(GrandPaSon::State2, GrandPaSon::kComeToPlayer);
    EXPECT_EQ(GrandPaSon::PositionGo, kPost);
    VG::PauseGame = false;
    s.h->Step();
    EXPECT_EQ(GrandPaSon::State2, 0);
    EXPECT_EQ(GrandPaSon::PositionGo, s.player().transform().position());
}

TEST(GrandPaSon, StuckOnHisWaySixSecondsHeHeadsForHisPost) {
    GrandmaStage s(SonOptions());  // no walkable mesh: he cannot take a step
    VG::GameMode = 0;
    s.Load();
    s.h->Step();
    GrandPaSon::State2 = GrandPaSon::kComeToPlayer;
    s.h->Step();
    const Vec3 player = s.player().transform().position();
    ASSERT_EQ(GrandPaSon::PositionGo, player);
    // The pair of waits brackets the limit: at 5.8 s without a step he still wants the player, at
    // 6.1 s he has turned to his post.
    s.h->StepSeconds(5.8);
    EXPECT_EQ(GrandPaSon::PositionGo, player);
    // Idle although he has somewhere to go, because the animation depends on his moving and he
    // cannot move here.
    EXPECT_EQ(Son(s).AnimT2, "idle");
    s.h->StepSeconds(0.3);
    EXPECT_EQ(GrandPaSon::PositionGo, kPost);
}

struct ModeCase {
    int mode;
    float angleSee;
    float speed;
};

class GrandPaSonModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GrandPaSonModes, SetHowWideHeLooksAndHowFastHeWalks) {
    GrandmaStage s(SonOptions());
    // Set before Load(), so that the mode is in place when he first sets his view and his pace.
    VG::GameMode = GetParam().mode;
    s.Load();
    s.h->Step();
    EXPECT_EQ(Son(s).AngleSee, GetParam().angleSee);
    EXPECT_FLOAT_EQ(s.grandmaObject()->GetComponent<engine::NavMeshAgent>()->speed, GetParam().speed);
}

// Ghost and classic keep his template's pace.
INSTANTIATE_TEST_SUITE_P(Cases, GrandPaSonModes,
                         ::testing::Values(ModeCase{0, 150.f, 2.2f}, ModeCase{1, 150.f, 2.2f}, ModeCase{2, 180.f, 3.8f},
                                           ModeCase{3, 100.f, 2.f}));

// Every distance in the table is over 2 m, so being seen sends him after the player but never
// starts a catch, and the state stays kWalk in all rows.
struct SightCase {
    const char* label;
    int mode;
    float distance, bearing;
    int hide;
    bool heldElsewhere;  // another adult's capture runs (_PlayerDeath)
    bool seen;
};

class GrandPaSonSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(GrandPaSonSight, SeesAsTheGrandparentsDoEvenWhileACaptureRuns) {
    const SightCase& c = GetParam();
    StageOptions o = SonOptions();
    o.player = PlayerAt(c.distance, c.bearing);
    GrandmaStage s(o);
    VG::GameMode = c.mode;
    s.Load();
    // Both flags are set after loading and before the single frame of the test, so that frame
    // already decides with them.
    VG::PlayerHide = c.hide;
    VG::_PlayerDeath = c.heldElsewhere;
    s.h->Step();
    EXPECT_EQ(VG::SonSee, c.seen ? 1 : 0) << c.label;
    EXPECT_EQ(GrandPaSon::PositionGo == o.player, c.seen) << c.label;
    EXPECT_EQ(Son(s).State, GrandPaSon::kWalk) << c.label << ": seen beyond 2 m, followed, not caught";
}

// In this mode AngleSee is 150, and a player 140 degrees off is seen, so the angle is counted to
// each side of his facing and is not the full width of the view. Right behind him nearness decides
// instead: 6.5 m is noticed, 7.5 m is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrandPaSonSight,
    ::testing::Values(SightCase{"ahead at 30 m", 1, 30.f, 0.f, 0, false, true},
                      SightCase{"140 degrees off", 1, 12.f, 140.f, 0, false, true},
                      SightCase{"behind within 7 m", 1, 6.5f, 180.f, 0, false, true},
                      SightCase{"behind beyond 7 m", 1, 7.5f, 180.f, 0, false, false},
                      SightCase{"in ghost mode", 0, 5.f, 0.f, 0, false, false},
                      SightCase{"hidden", 1, 5.f, 0.f, 1, false, false},
                      SightCase{"while another capture runs", 1, 5.f, 0.f, 0, true, true}));

TEST(GrandPaSon, LeavesHisPostForAPlayerHeSees) {
    StageOptions o = SonOptions();
    o.navMesh = true;
    o.player = PlayerAt(9.f, 30.f);
    GrandmaStage s(o);
    VG::GameMode = 1;
    s.Load();
    s.h->StepSeconds(1.0);
    EXPECT_FALSE(GrandPaSon::CameraPosition);
    // One second at his 2.2 m/s is at most about 2.2 m, so more than 1 m shows that he really set
    // off and leaves time for him to get going.
    EXPECT_GT(glm::distance(Where(s), kPost), 1.f);
    EXPECT_EQ(Son(s).AnimT2, "walk");
}

// The field shots is how many bullets are fired, not how many are needed: the row with four SMG
// hits stops one short of the five that lay him down.
struct BulletCase {
    const char* label;
    const char* held;
    int hide;
    int shots;
    float downFor;  // 0: he stays up
};

class GrandPaSonBullets : public ::testing::TestWithParam<BulletCase> {};

TEST_P(GrandPaSonBullets, LayHimDownForAWhileNeverAsABody) {
    const BulletCase& c = GetParam();
    StageOptions o = SonOptions();
    o.bullets = c.shots;
    GrandmaStage s(o);
    // In this mode he does not see the player, so sight cannot change his state while the hits are
    // counted.
    VG::GameMode = 0;
    s.Load();
    s.h->Step();
    VG::SelectObject = c.held;
    VG::PlayerHide = c.hide;
    GrandPaSon& son = Son(s);
    for (int i = 0; i < c.shots - 1; ++i) {
        s.Shoot(i);
        ASSERT_EQ(son.State, GrandPaSon::kWalk) << c.label << ": hit " << i + 1;
    }
    s.Shoot(c.shots - 1);
    // Zero marks the rows in which he stays up, and the test ends here for them, since the checks
    // on lying down below would not apply.
    if (c.downFor == 0.f) {
        EXPECT_EQ(son.State, GrandPaSon::kWalk) << c.label;
        // While the player hides the bullet is not used up and stays active; the four SMG hits say
        // nothing about their bullets here.
        if (c.hide) {
            EXPECT_TRUE(s.h->FindAny("Bullet0")->activeSelf()) << c.label << ": the bullet stays in the world";
        }
        return;
    }
    EXPECT_EQ(son.State, GrandPaSon::kDown) << c.label;
    // The timer runs down from the full time, and the tolerance covers what has already passed
    // since the hit.
    EXPECT_NEAR(son.TimerDie, c.downFor, 0.1f) << c.label;
    EXPECT_EQ(son.AnimT2, "die");
    EXPECT_EQ(s.h->FindAny("Bullet0")->activeSelf(), false);
    // For the pistol this waits 99.7 s of the 100, and the 0.3 s below completes them.
    s.h->StepSeconds(c.downFor - 0.3);
    EXPECT_EQ(son.State, GrandPaSon::kDown) << c.label;
    // Looking him up by name must still give the very object the stage created, so a body put in
    // his place under the same name would fail.
    EXPECT_EQ(s.h->Find("GrandPaSon"), s.grandmaObject()) << "he is never replaced by a body";
    s.h->StepSeconds(0.3);
    EXPECT_EQ(son.State, GrandPaSon::kWalk) << c.label << ": up again";
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandPaSonBullets,
                         ::testing::Values(BulletCase{"five SMG hits", "GunSMG", 0, 5, 30.f},
                                           BulletCase{"four SMG hits", "GunSMG", 0, 4, 0.f},
                                           BulletCase{"a pistol bullet", "Pistol", 0, 1, 100.f},
                                           BulletCase{"a bullet while the player hides", "Pistol", 1, 1, 0.f}));

TEST(GrandPaSon, CatchesThePlayerAndCountsTheDeathHimself) {
    StageOptions o = SonOptions();
    o.player = PlayerAt(1.5f, 0.f);
    o.hud = true;
    o.ads = true;
    GrandmaStage s(o);
    VG::GameMode = 1;
    s.Load();
    GrandPaSon& son = Son(s);
    // FindAny also returns inactive objects, which is needed here because the camera is off until
    // the catch. The pointer is kept to watch it go on and then off again.
    engine::GameObject* camera = s.h->FindAny("CameraGrandPaSon");
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->activeSelf());

    s.h->Step();
    ASSERT_EQ(son.State, GrandparentBase::kAttack);
    EXPECT_TRUE(VG::_PlayerDeath);
    EXPECT_TRUE(camera->activeSelf());
    s.h->StepSeconds(0.3);
    EXPECT_EQ(son.State, GrandparentBase::kAttack);
    s.h->StepSeconds(0.15);  // his first hold is short
    EXPECT_EQ(son.State, GrandparentBase::kAfterKick);
    EXPECT_EQ(s.h->CreatedCount("sound/kickSound"), 1u);
    // Comparing for the exact full value shows two things: the hold is filled up again at the
    // kick, after the short first one, and it does not run down during kAfterKick.
    EXPECT_EQ(son.TimerAttack, GrandparentBase::kHoldTime);
    auto* ads = dynamic_cast<CountingAds*>(ADSTarnwick::instance.Get());
    ASSERT_NE(ads, nullptr);
    // About 3.55 s after the catch. The test asks only that one interstitial has been requested by
    // then, not at which moment.
    s.h->StepSeconds(3.1);
    EXPECT_EQ(ads->inters, 1);

    s.h->StepSeconds(1.0);  // 4.55 s after the catch
    EXPECT_EQ(son.State, GrandPaSon::kWalk);
    EXPECT_EQ(VG::Death, 1);
    // The counter on the screen must agree with VG::Death, as he counts the death himself.
    EXPECT_EQ(s.h->Find("IcoSkullText")->GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(s.player().transform().position(), s.h->Find("SpawnPoint")->transform().position());
    // He is put back at his starting place, not left to walk there; without a walkable mesh he
    // could not get there on foot.
    EXPECT_LT(glm::distance(Where(s), son.HumanPAPos), 1e-4f);
    EXPECT_FALSE(VG::_PlayerDeath);
    EXPECT_EQ(VG::PlayerHide, 0);
    EXPECT_FALSE(camera->activeSelf());
    // In this mode the catch ends in the same scene; in mode 2, tested below, it leads to the bad
    // end.
    EXPECT_EQ(s.h->world().activeSceneName(), "inline");
}

TEST(GrandPaSon, HisHardModeCatchEndsInTheSecondBadEnd) {
    // Must outlive the stage, which loads the badend scene from this directory, so it is declared
    // first and destroyed last.
    testsupport::MirroredContent content;
    content.Put("scenes/badend.json", R"({"objects":[{"name":"BadEndStandIn"}]})");
    StageOptions o = SonOptions();
    o.player = PlayerAt(1.f, 0.f);
    GrandmaStage s(o, {.contentRoot = content.path()});
    VG::GameMode = 2;
    s.Load();
    s.h->Step();
    ASSERT_EQ(Son(s).State, GrandparentBase::kAttack);
    // The scene must hold until the catch has run its course: at 4.3 s it is still the stage, and
    // by 4.5 s it has been replaced.
    s.h->StepSeconds(4.3);
    EXPECT_EQ(s.h->world().activeSceneName(), "inline");
    s.h->StepSeconds(0.2);
    EXPECT_EQ(s.h->world().activeSceneName(), "badend");
    EXPECT_EQ(VG::BadEndNumber, 1);
    EXPECT_EQ(VG::Death, 1);
}

// ---------------------------------------------------------------- the chapter's 49 s round

std::string Bootstrap(bool rounds) {
    // Two objects for the front of a scene's list: the loader and the chapter settings, with the
    // flag written as a JSON literal. The text ends with a comma, so at least one more object has
    // to follow it.
    return R"({"name":"Loader","components":[{"type":"GameLoad"}]},
              {"name":"Chapter","components":[{"type":"ChapterSettings","sonGrandfatherRounds":)" +
           std::string(rounds ? "true" : "false") + "}]},";
}

// The field atPost stands for CameraPosition, and sent is whether the command is expected. Only
// the row with both the setting and the post has a round.
struct RoundCase {
    const char* label;
    bool rounds;  // the chapter's setting
    bool atPost;
    bool sent;
};

class SonGrandfatherRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(SonGrandfatherRound, GoesOutFortyNineSecondsIntoEachCycleOnlyFromHisPost) {
    const RoundCase& c = GetParam();
    gametest::GameHarness h;
    // The scene has no grandfather, so nobody takes the command out of State2 and the timer can be
    // watched alone. The object named Empty closes the list after the trailing comma.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[)" + Bootstrap(c.rounds) + R"({"name":"Empty"}]})", "game3")));
    h.Step();
    // Set by hand, as there is nobody in this scene to keep the flag up to date.
    GrandPaSon::CameraPosition = c.atPost;
    const int sent = c.sent ? GrandPaSon::kGoToVending : 0;
    // With the first frame this is about 48.82 s, just short of the round; the 0.3 s below leads
    // to about 49.12 s, just past it.
    h.StepSeconds(48.8);
    EXPECT_EQ(GrandPaSon::State2, 0) << c.label;
    h.StepSeconds(0.3);
    EXPECT_EQ(GrandPaSon::State2, sent) << c.label;
    GrandPaSon::State2 = 0;  // as he takes it
    // The slot was cleared above, so a command sent a second time in the same cycle would show
    // here.
    h.StepSeconds(0.7);
    EXPECT_EQ(GrandPaSon::State2, 0) << c.label << ": once a cycle";
    // The waits now add up to about 99.12 s, a little past 99 s, where the second round falls with
    // a cycle of 50 s.
    h.StepSeconds(49.3);  // the next cycle's 49 s
    EXPECT_EQ(GrandPaSon::State2, sent) << c.label << ": again in the next cycle";
}

INSTANTIATE_TEST_SUITE_P(Cases, SonGrandfatherRound,
                         ::testing::Values(RoundCase{"at his post", true, true, true},
                                           RoundCase{"away from his post", true, false, false},
                                           RoundCase{"in a chapter without the round", false, true, false}));

TEST(SonGrandfatherRound, SendsHimFromHisPostToAVendingMachine) {
    StageOptions o = SonOptions(Bootstrap(true));
    o.navMesh = true;
    GrandmaStage s(o);
    // He does not see the player in this mode, so only the timer can call him away from his post.
    VG::GameMode = 0;
    s.Load();
    s.h->StepSeconds(48.9);
    EXPECT_TRUE(GrandPaSon::CameraPosition);
    EXPECT_EQ(GrandPaSon::PositionGo, kPost);
    // About 49.2 s in, the timer has sent the command and he has already taken it: the new target
    // is checked here, not the command slot.
    s.h->StepSeconds(0.3);
    EXPECT_TRUE(GrandPaSon::PositionGo == kVending1 || GrandPaSon::PositionGo == kVending2);
    s.h->StepSeconds(1.0);
    EXPECT_FALSE(GrandPaSon::CameraPosition);
    EXPECT_EQ(Son(s).AnimT2, "walk");
}

}  // namespace
}  // namespace game::testing
