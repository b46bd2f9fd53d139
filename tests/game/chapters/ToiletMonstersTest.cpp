// The toilet chapter's monsters on small fixtures: where the spawner puts
// them, what a toilet monster does as the player lingers at its bands, and
// the spider grandmother's spawn pose, reach and leaving.
#include "engine/core/GameObject.h"
#include "game/chapters/Toilet/MonsterSpawner.h"
#include "game/core/Constants.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrannySpiderBot.h"
#include "game/enemies/ObjectMonster.h"
#include "game/player/FPSController.h"
#include "tests/game/GameHarness.h"
#include "tests/game/bots/BotStage.h"
#include "tests/support/Loaded.h"

#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;

constexpr const char* kPlayer = R"({"name": "FPSController", "tag": "Player", "position": [0, 1, 0],
    "colliders": [{"shape": "capsule", "radius": 0.3, "height": 1.6}],
    "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "FPSController"}],
    "children": [{"name": "Camera", "position": [0, 0.7, 0], "components": [{"type": "FirstPersonCharacterCamera"}]}]})";

std::string Marker(float x) {
    return R"({"name": "Spot)" + std::to_string(static_cast<int>(x)) + R"(", "position": [)" + std::to_string(x) +
           R"(, 1, 0], "components": [{"type": "SpawbObjectToilet"}]})";
}

size_t MonstersMade(const engine::Harness& h) {
    return h.CreatedCount(SpawbObjectToiletController::kToilet) + h.CreatedCount(SpawbObjectToiletController::kBarrel);
}

// ---------------------------------------------------------------- the spawner

struct BandCase {
    const char* name;
    std::vector<float> markers;  // metres from the player along x
    size_t made;
};

class ToiletSpawnerTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(ToiletSpawnerTest, AMonsterComesUpOnlyInThe29To33Band) {
    const BandCase& c = GetParam();
    std::string objects = std::string(kPlayer) + R"(, {"name": "Spawner", "components": [{"type": "SpawbObjectToiletController"}]})";
    for (float x : c.markers) objects += ", " + Marker(x);
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [)" + objects + "]}")));
    // One sweep looks at every marker once, one a frame (the markers at the
    // player's height, so the distances are exactly those along x).
    h.Step(static_cast<int>(c.markers.size()) + 1);
    EXPECT_EQ(MonstersMade(h), c.made);
    // While one is about, no other comes.
    h.Step(60);
    EXPECT_EQ(MonstersMade(h), c.made);
    if (c.made) {
        ASSERT_TRUE(ObjectMonster::instance);
        EXPECT_NEAR(ObjectMonster::instance->transform().position().x, 31.f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, ToiletSpawnerTest,
                         ::testing::Values(BandCase{"At31", {28.f, 34.f, 31.f}, 1}, BandCase{"At28And34", {28.f, 34.f}, 0},
                                           BandCase{"AtTheEdges", {29.f, 33.f}, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ToiletSpawner, AfterABurstTheNextMonsterDrawsHowManyMustSinkFirst) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects": [)") + kPlayer +
                                       R"(, {"name": "Spawner", "components": [{"type": "SpawbObjectToiletController"}]}, )" +
                                       Marker(31.f) + "]}")));
    h.Step();
    SpawbObjectToiletController& spawner = *SpawbObjectToiletController::instance;
    EXPECT_EQ(spawner._Spawn, 0);
    if (ObjectMonster::instance) h.world().Destroy(&ObjectMonster::instance->gameObject());
    spawner._Spawn = -1;  // a burst lately
    h.Step(3);
    EXPECT_GE(spawner._Spawn, SpawbObjectToiletController::kSinkingMin);
    EXPECT_LE(spawner._Spawn, SpawbObjectToiletController::kSinkingMax);
}

// ---------------------------------------------------------------- the toilet monster

class ObjectMonsterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects": [)") + kPlayer + R"(,
            {"name": "Spawner", "components": [{"type": "SpawbObjectToiletController"}]},
            {"name": "SpawnGranny", "position": [50, 0, 50], "components": [{"type": "SpawnGranny"}]}
        ]})")));
        At(30.f);
        h.Step();
        h.world().Instantiate(SpawbObjectToiletController::kToilet, {0, 0, 0}, engine::IdentityQuat());
        h.Step();
        ASSERT_TRUE(ObjectMonster::instance);
    }
    void At(float metres) { h.Find("FPSController")->transform().SetPosition({metres, 1, 0}); }
    ObjectMonster* Monster() { return ObjectMonster::instance.Get(); }
    int& Spawn() { return SpawbObjectToiletController::instance->_Spawn; }
    size_t Spiders() { return h.CreatedCount(ObjectMonster::kSpider); }
    gametest::GameHarness h;
};

TEST_F(ObjectMonsterTest, LingeringInTheInnerBandFiveSecondsBurstsTheFirstMonster) {
    At(12.f);
    h.StepSeconds(4.9);
    ASSERT_NE(Monster(), nullptr);
    EXPECT_EQ(Spiders(), 0u);
    h.StepSeconds(0.2);
    EXPECT_EQ(Monster(), nullptr);
    EXPECT_EQ(Spiders(), 1u);
    for (const char* made : {ObjectMonster::kStones, ObjectMonster::kGiblets, "Sound/breakwood", "Sound/SoundBoxCrash",
                             "Sound/SoundBoxCrash2", "Sound/SoundBreakPump"})
        EXPECT_EQ(h.CreatedCount(made), 1u) << made;
    // The burst from waiting sets the count to -1 and then takes one more.
    EXPECT_EQ(Spawn(), -2);
    // The spider's marker now stands where the monster was.
    EXPECT_NEAR(glm::length(h.FindAny("SpawnGranny")->transform().position()), 0.f, 1e-4f);
}

TEST_F(ObjectMonsterTest, WhileTheCountIsPositiveTheSameWaitMakesItSink) {
    Spawn() = 2;
    At(12.f);
    h.StepSeconds(5.1);
    ASSERT_NE(Monster(), nullptr);
    EXPECT_EQ(Monster()->_State, 1);
    EXPECT_EQ(Spawn(), 1);
    EXPECT_EQ(h.CreatedCount(ObjectMonster::kStones), 1u);
    h.StepSeconds(1.0);
    ASSERT_NE(Monster(), nullptr);
    EXPECT_LT(Monster()->transform().position().y, -0.25f);  // 0.3 m a second
    // Coming close now does not make a sinking monster burst.
    At(5.f);
    h.StepSeconds(2.1);
    EXPECT_EQ(Monster(), nullptr);
    EXPECT_EQ(Spiders(), 0u);
    EXPECT_EQ(Spawn(), 1);
}

TEST_F(ObjectMonsterTest, BeyondFifteenTheWaitStartsOverAndBetweenThirteenAndFifteenItHolds) {
    At(12.f);
    h.StepSeconds(3.0);
    At(14.f);  // holds the three seconds
    h.StepSeconds(3.0);
    At(12.f);
    h.StepSeconds(1.9);
    ASSERT_NE(Monster(), nullptr);
    h.StepSeconds(0.2);
    EXPECT_EQ(Spiders(), 1u);
}

TEST_F(ObjectMonsterTest, BackingOffBeyondFifteenResetsTheWait) {
    At(12.f);
    h.StepSeconds(4.0);
    At(16.f);
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Monster()->_TimerAttack, 0.f);
    At(12.f);
    h.StepSeconds(4.0);
    EXPECT_NE(Monster(), nullptr);
    EXPECT_EQ(Spiders(), 0u);
}

TEST_F(ObjectMonsterTest, ComingWithinElevenBurstsAtOnceAndBeyondThirtyThreeItGoes) {
    At(10.9f);
    h.Step();
    EXPECT_EQ(Monster(), nullptr);
    EXPECT_EQ(Spiders(), 1u);
    EXPECT_EQ(Spawn(), -1);

    h.world().Instantiate(SpawbObjectToiletController::kBarrel, {0, 0, 0}, engine::IdentityQuat());
    At(33.5f);
    h.Step(2);
    EXPECT_EQ(Monster(), nullptr);
    EXPECT_EQ(Spiders(), 1u);
}

TEST_F(ObjectMonsterTest, ItTremblesLightlyInTheOuterBandAndHardInTheInner) {
    const engine::Quat rest = h.FindAny("toiletParent")->transform().rotation();
    auto off = [&] { return glm::length(h.FindAny("toiletParent")->transform().rotation() * engine::axis::Up - rest * engine::axis::Up); };
    At(16.f);
    h.StepSeconds(5.2);  // the first decision comes five seconds after creation
    EXPECT_GT(off(), 0.f);
    EXPECT_FLOAT_EQ(Monster()->maxRotation, 3.f);
    h.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(off(), 0.f);  // back at rest between trembles
    At(12.f);  // the inner band decides every frame
    h.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(Monster()->maxRotation, 6.f);
    EXPECT_FLOAT_EQ(Monster()->_Interval, 0.f);
    EXPECT_TRUE(Monster()->_ProcessShake);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// ---------------------------------------------------------------- the spider grandmother

// She comes out of a burst at the origin, facing +Z; the player stands in
// front of her. With her legs held (speed 0) only her reach decides.
class GrannySpiderTest : public ::testing::Test {
protected:
    void Start(float playerAhead, bool held = true) {
        testing::BotStageOptions o;
        o.grandpa = false;
        o.spawnGranny = {0.f, 0.f, 0.f};
        o.player = {0.f, 0.9f, playerAhead};
        stage = std::make_unique<testing::BotStage>(o);
        stage->Load();
        stage->h->world().Instantiate(ObjectMonster::kSpider, {0, 0, 0}, engine::IdentityQuat());
        stage->h->Step();
        ASSERT_TRUE(GrannySpiderBot::instance);
        if (held) Spider()._agent->speed = 0.f;
        // Were she to go home with the other bots, she would go here.
        stage->h->FindAny("SpawnGranny")->transform().SetPosition({20, 0, 20});
    }
    GrannySpiderBot& Spider() { return *GrannySpiderBot::instance; }
    const std::string& State() { return stage->player().PlayerState; }
    engine::Harness& h() { return *stage->h; }
    std::unique_ptr<testing::BotStage> stage;
};

TEST_F(GrannySpiderTest, SheCannotKillInHerFirstSecondAndThenKillsFromThreeMetres) {
    Start(2.6f);
    EXPECT_EQ(Spider()._State, GrannySpiderBot::kSpawning);
    EXPECT_TRUE(Spider()._DontAttackPlayer);
    h().StepSeconds(0.9);
    EXPECT_EQ(State(), PlayerStateConstants::Norm);
    h().StepSeconds(0.3);
    EXPECT_EQ(State(), PlayerStateConstants::Dead);
    EXPECT_EQ(stage->player()._WhoKillMe, "GrannySpider");
    EXPECT_EQ(h().CreatedCount(GrannySpiderBot::kKill), 1u);
}

TEST_F(GrannySpiderTest, BeyondHerReachSheDoesNotKill) {
    Start(3.4f);
    h().StepSeconds(2.0);
    EXPECT_EQ(State(), PlayerStateConstants::Norm);
    EXPECT_TRUE(Spider()._isPlayerVisible);  // she knows where the player is, all the same
}

TEST_F(GrannySpiderTest, SheStaysWhileTheKilledPlayerIsDownAndLeavesOnceTheyAreBack) {
    Start(2.6f);
    h().StepSeconds(1.2);
    ASSERT_EQ(State(), PlayerStateConstants::Dead);
    const engine::Vec3 where = Spider().transform().position();
    h().StepSeconds(3.5);
    ASSERT_TRUE(GrannySpiderBot::instance);  // not sent home with the other bots
    EXPECT_LT(glm::length(Spider().transform().position() - where), 0.01f);
    h().StepSeconds(0.6);  // the cut-scene's 4 s are over: the player is back
    EXPECT_EQ(State(), PlayerStateConstants::Norm);
    EXPECT_FALSE(GrannySpiderBot::instance);
    EXPECT_EQ(h().CreatedCount(GrannySpiderBot::kStones), 0u);
}

TEST_F(GrannySpiderTest, MoreThanFortyMetresAwaySheGivesUpWithAShowerOfStones) {
    Start(39.f, false);
    h().StepSeconds(0.5);
    ASSERT_TRUE(GrannySpiderBot::instance);
    stage->MovePlayer({0.f, 0.9f, 41.5f});
    h().Step();
    EXPECT_FALSE(GrannySpiderBot::instance);
    EXPECT_EQ(h().CreatedCount(GrannySpiderBot::kStones), 1u);
}

}  // namespace
}  // namespace game
