// Bullets, the body she leaves and gets up from, the stuck rule, her search
// points and her footsteps.
#include "GrandmaStage.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/enemies/GrandparentBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// The prologue's route: "WoodPosGranny" first, then the "SpawnGrandMa" spots.
constexpr const char* kPrologueRoute =
    R"({"name":"Route","components":[{"type":"GrandmotherRoute","firstTarget":"WoodPosGranny","spawnPoints":true}]},)";

struct BulletCase {
    const char* what;
    const char* held;
    int hide;
    int shots;
    bool down;
};

class GrandmaBullets : public ::testing::TestWithParam<BulletCase> {};

// The felling is read from two sides that must agree: exactly one body created, even after two
// shots, and she herself no longer found. The SMG pair of cases fixes its threshold: one bullet
// leaves her standing, the second brings her down.
TEST_P(GrandmaBullets, KnockHerDownOnlyWhenTheyCount) {
    const BulletCase& c = GetParam();
    StageOptions o;
    o.bullets = c.shots;
    GrandmaStage s(o);
    s.Load();
    s.h->Step();
    // Set after the first step and before the shots, since the weapon held and the hiding decide
    // whether a hit counts.
    VariblesGlobal::SelectObject = c.held;
    VariblesGlobal::PlayerHide = c.hide;
    for (int i = 0; i < c.shots; ++i) s.Shoot(i);
    EXPECT_EQ(s.h->CreatedCount("Objects/GrannyDie"), c.down ? 1u : 0u) << c.what;
    EXPECT_EQ(s.grandmaObject() == nullptr, c.down) << c.what;
    // A bullet is used up whenever the player is not hidden, even the lone SMG bullet that does
    // not fell her. While he hides it stays active.
    for (int i = 0; i < c.shots; ++i)
        EXPECT_EQ(s.h->FindAny("Bullet" + std::to_string(i))->activeSelf(), c.hide == 1) << c.what << ": bullet " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, GrandmaBullets,
                         ::testing::Values(BulletCase{"one pistol bullet", "gm_pistol", 0, 1, true},
                                           BulletCase{"one bullet with nothing held", "", 0, 1, true},
                                           BulletCase{"one SMG bullet", "GunSMG", 0, 1, false},
                                           BulletCase{"two SMG bullets", "GunSMG", 0, 2, true},
                                           BulletCase{"pistol while hidden", "gm_pistol", 1, 1, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "one pistol bullet" becomes "one_pistol_bullet".
                             // The results must also stay unique within the suite.
                             std::string name = info.param.what;
                             // The cast in the loop matters because std::isalnum is undefined for
                             // negative values, which a plain char may hold.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

struct BodyCase {
    const char* grandma;
    const char* name;
    const char* body;
};

class GrandmaBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(GrandmaBody, LiesTwoMinutesThenSheGetsUpWhereItLay) {
    const BodyCase& c = GetParam();
    StageOptions o;
    o.grandma = c.grandma;
    o.name = c.name;
    o.bullets = 1;
    GrandmaStage s(o);
    s.Load();
    s.h->Step();
    // A place away from the origin where the stage stands her, so that rising there cannot be
    // mistaken for a return to her start.
    const engine::Vec3 fell{2.f, 0.f, 3.f};
    s.grandma().TeleporteT(fell);
    s.Shoot(0);
    ASSERT_EQ(s.h->CreatedCount(c.body), 1u);
    ASSERT_EQ(s.grandmaObject(), nullptr);
    // 119 s and then 1.5 s more bracket the two minutes: still lying at 119 s, up again by 120.5
    // s.
    s.h->StepSeconds(119.0);
    EXPECT_EQ(s.grandmaObject(), nullptr);
    s.h->StepSeconds(1.5);
    // Looked up anew, because the object that was shot is gone and references to its components
    // went with it.
    engine::GameObject* risen = s.grandmaObject();
    ASSERT_NE(risen, nullptr) << c.name << " is back";
    EXPECT_LT(glm::distance(risen->transform().position(), fell), 1e-4f);
    EXPECT_LT(glm::distance(risen->GetComponent<GrandmotherBase>()->HumanMaPos, fell), 1e-4f)
        << "the body's place is her new return point";
    // The list of created objects keeps its entry after the object is destroyed, so the body is
    // found by path and its handle must then test false.
    for (const auto& made : s.h->created()) {
        if (made.path == c.body) {
            EXPECT_FALSE(made.object) << "the body is gone";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, GrandmaBody,
                         ::testing::Values(BodyCase{"Objects/GrandMA", "GrandMA", "Objects/GrannyDie"},
                                           BodyCase{"Objects/GrandMA_V2", "GrandMA_V2", "Objects/GrannyDieV2"},
                                           BodyCase{"Objects/GrandMA_V3", "GrandMA_V3", "Objects/GrannyDieV3"},
                                           BodyCase{"Objects/GrandMaNightmare", "GrandMaNightmare",
                                                    "Objects/GrandMaNightmareDie"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StuckCase {
    const char* grandma;
    const char* name;
    bool idleAtOnce;  // the later copies keep the walk through a short halt
};

class GrandmaStuck : public ::testing::TestWithParam<StuckCase> {};

// Without a walkable mesh she cannot move: after 6 s of standing she picks
// another of her points, showing "idle" meanwhile.
TEST_P(GrandmaStuck, PicksANewPointAfterSixSeconds) {
    const StuckCase& c = GetParam();
    StageOptions o;
    o.grandma = c.grandma;
    o.name = c.name;
    o.scene = "game0";
    o.extra = std::string(kPrologueRoute) + R"({"name":"WoodPosGranny","position":[10,0,0]},
                 {"name":"SpotA","tag":"SpawnGrandMa","position":[-8,0,4]},
                 {"name":"SpotB","tag":"SpawnGrandMa","position":[-8,0,-4]},)";
    // The options leave navMesh unset, which is what holds her in place for the whole test.
    GrandmaStage s(o);
    s.Load();
    s.h->Step();
    const engine::Vec3 first{10.f, 0.f, 0.f};
    EXPECT_EQ(s.walkTarget(), first) << "the chapter's first point";
    auto* animator = s.grandmaObject()->GetComponent<engine::Animator>();
    s.h->StepSeconds(0.2);
    // At 0.2 s the variants differ: GrandMA and GrandMaNightmare already show "idle", GrandMA_V2
    // still shows "walk". By 5.8 s all three must be idle.
    EXPECT_EQ(animator->GetBool("idle"), c.idleAtOnce);
    EXPECT_EQ(animator->GetBool("walk"), !c.idleAtOnce);
    // Brings the clock to about 5.8 s, where the first target must still hold; the later 0.4 s
    // carries it past the 6 s limit.
    s.h->StepSeconds(5.6);
    EXPECT_EQ(s.walkTarget(), first);
    EXPECT_TRUE(animator->GetBool("idle"));
    EXPECT_EQ(s.grandma().State, 0);
    s.h->StepSeconds(0.4);
    // Either spot may be picked. Both have x = -8 and the first point has x = 10, so x alone tells
    // a new pick from the old target without fixing which spot it is.
    EXPECT_EQ(s.walkTarget().x, -8.f) << "one of the \"SpawnGrandMa\" points";
}

INSTANTIATE_TEST_SUITE_P(Variants, GrandmaStuck,
                         ::testing::Values(StuckCase{"Objects/GrandMA", "GrandMA", true},
                                           StuckCase{"Objects/GrandMA_V2", "GrandMA_V2", false},
                                           StuckCase{"Objects/GrandMaNightmare", "GrandMaNightmare", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A paused game holds her where she stands, though her way is open.
TEST(GrandmaPause, FreezesHer) {
    StageOptions o;
    o.navMesh = true;
    GrandmaStage s(o);
    // The stage has no route, so nothing replaces this target at her start, as the NoRoute case of
    // the route tests shows.
    HumanMa::PositionGo = {0.f, 0.f, 8.f};
    s.Load();
    VariblesGlobal::PauseGame = true;
    s.h->StepSeconds(2.0);
    EXPECT_LT(glm::length(s.grandmaObject()->transform().position()), 0.05f);
    VariblesGlobal::PauseGame = false;
    s.h->StepSeconds(2.0);
    // Shows that the way really was open; without this half, a grandmother unable to walk at all
    // would pass the pause check too.
    EXPECT_GT(s.grandmaObject()->transform().position().z, 2.f);
}

// Ghost mode: she never sees the player standing by her way, yet walks, and
// with one "SpawnGrandMa" point she searches it again and again.
TEST(GrandmaPatrol, SearchesASinglePointAgainAndAgainAndWalksPastAGhostModePlayer) {
    StageOptions o;
    o.scene = "game0";
    o.navMesh = true;
    // Her way from near the origin to (3, 0, 6) passes about half a metre from this spot, well
    // within the 2 m at which another mode would have her catch the player.
    o.player = {2.f, kPlayerCentre, 3.f};
    // The first point is 0.5 m from her start, within her arrival distance, so she searches it
    // almost at once and the rest of the run goes to the single spot.
    o.extra = std::string(kPrologueRoute) + R"({"name":"WoodPosGranny","position":[0.5,0,0]},
                 {"name":"OnlySpot","tag":"SpawnGrandMa","position":[3,0,6]},)";
    GrandmaStage s(o);
    VariblesGlobal::GameMode = 0;
    s.Load();
    const engine::Vec3 spot{3.f, 0.f, 6.f};
    // Counts entries into state 1, not the frames spent in it. Starting from -1, which is no state
    // of hers, lets a search already under way in the first frame count as well.
    int searches = 0, previous = -1;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        s.h->Step();
        const int state = s.grandma().State;
        if (state == 1 && previous != 1) ++searches;
        previous = state;
        // Checked in every frame, because a capture ends by itself after five seconds with State
        // back at 0 and could go unnoticed at the end of the run.
        ASSERT_NE(state, 3) << "caught in ghost mode";
    }
    EXPECT_EQ(VariblesGlobal::MaSee, 0);
    EXPECT_GE(searches, 4) << "the first point, then the single spot again and again";
    EXPECT_EQ(s.walkTarget(), spot);
    EXPECT_LE(glm::distance(s.grandmaObject()->transform().position(), spot), GrandmotherBase::kArrive);
    EXPECT_EQ(s.grandma().MeLand, 2) << "she walked on \"Wood\"";
    EXPECT_TRUE(s.grandmaObject()->GetComponent<engine::AudioSource>()->hasPlayed()) << "footsteps";
}

struct FootstepCase {
    int ground;
    int first;  // the group's first clip in the template's list
};

class GrandmaFootsteps : public ::testing::TestWithParam<FootstepCase> {};

TEST_P(GrandmaFootsteps, NeverRepeatTheLastClipOfAGround) {
    const FootstepCase& c = GetParam();
    GrandmaStage s;
    s.Load();
    s.h->Step();
    GrandmotherBase& ma = s.grandma();
    // A copy, not a reference: playing reorders her own list, and the group offsets hold only for
    // the order she was loaded with.
    const std::vector<std::string> original = ma.m_FootstepSounds;
    // Each ground owns four neighbouring clips: ground 2 starts at 4 and so takes indexes 4 to 7.
    const std::set<std::string> group(original.begin() + c.first, original.begin() + c.first + 4);
    auto* audio = s.grandmaObject()->GetComponent<engine::AudioSource>();
    std::string last;
    std::set<std::string> heard;
    // Sixty plays are plenty for four clips, as the check after the loop needs every one of them
    // to have come up.
    for (int i = 0; i < 60; ++i) {
        ma.PlayFootStepAudio(c.ground);
        ASSERT_TRUE(group.count(audio->clip)) << audio->clip << " is not a clip of ground " << c.ground;
        EXPECT_NE(audio->clip, last) << "step " << i;
        last = audio->clip;
        heard.insert(last);
    }
    EXPECT_EQ(heard.size(), 4u) << "every clip of the ground comes round";
    // Sorted copies are compared rather than sets, so a clip that was lost while another was
    // doubled would still show.
    std::vector<std::string> now = ma.m_FootstepSounds, before = original;
    std::sort(now.begin(), now.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(now, before) << "clips are only reordered";
}

// Grounds 1 to 3 start at (ground - 1) * 4, but ground 0 breaks the pattern and takes the last
// group, from 12.
INSTANTIATE_TEST_SUITE_P(Grounds, GrandmaFootsteps,
                         ::testing::Values(FootstepCase{1, 0}, FootstepCase{2, 4}, FootstepCase{3, 8},
                                           FootstepCase{0, 12}));

}  // namespace
}  // namespace game::testing
