// Chapter 3's finale: the staged blast, how fast things move in each stage,
// and the grandfather who runs for the fence each time he is shown.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/chapters/final/Finale3.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

class Finale3 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Loaded(h.LoadScene("final3"))); }
    bool Shown(const char* name) const {
        engine::GameObject* go = h.FindAny(name);
        return go && go->activeInHierarchy();
    }
    engine::Vec3 PositionOf(const char* name) const { return h.FindAny(name)->transform().position(); }
    gametest::GameHarness h;
};

// What is shown at each moment: the charge at 6 s, the grandfather with the
// throw at 10 s, the title at 16 s, the buttons at 21 s.
TEST_F(Finale3, StagesShowTheirObjectsOnTime) {
    struct Moment {
        double at;
        int stage;
        std::vector<const char*> shown, hidden;
    };
    const Moment moments[] = {
        {0.1, 0, {}, {"23StylizedExplosion11", "Krator", "GrandPaSon", "Game3Finish", "Game3FinishPanel2"}},
        {5.9, 0, {}, {"23StylizedExplosion11", "Krator"}},
        {6.1, 1, {"23StylizedExplosion11", "Krator"}, {"GrandPaSon"}},
        {9.9, 1, {}, {"GrandPaSon"}},
        {10.1, 2, {"GrandPaSon"}, {"Game3Finish"}},
        {12.1, 3, {}, {"Game3Finish"}},
        {15.9, 3, {}, {"Game3Finish"}},
        {16.1, 4, {"Game3Finish"}, {"Game3FinishPanel2"}},
        {20.9, 4, {}, {"Game3FinishPanel2"}},
        {21.1, 5, {"Game3Finish", "Game3FinishPanel2"}, {}},
    };
    auto* finale = h.FindAny("Game3Finish1")->GetComponent<Game3Finish1>();
    double now = 0.0;
    for (const Moment& m : moments) {
        h.StepSeconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(finale->stage(), m.stage);
        for (const char* name : m.shown) EXPECT_TRUE(Shown(name)) << name;
        for (const char* name : m.hidden) EXPECT_FALSE(Shown(name)) << name;
        EXPECT_EQ(h.CreatedCount("Sound/SoundExplosionCar"), m.stage >= 1 ? 1u : 0u);
    }
}

// The camera's rig backs away at Speed in every stage; the car only moves from
// the blast on, rising by Speed: 0.5 m/s, 15 m/s for the 2 s of the throw,
// then 0.4 m/s. The alarm holds until the throw is over, then fades 0.1/s.
TEST_F(Finale3, EachStageMovesAtItsOwnSpeed) {
    struct Check {
        double at;
        float rigX, carY, alarm;
    };
    const Check checks[] = {
        {6.0, 12.f - 3.f, 0.f, 1.f},
        {10.0, 9.f - 2.f, 2.f, 1.f},
        {12.0, 7.f - 30.f, 32.f, 1.f},
        {17.0, -23.f - 2.f, 34.f, 0.5f},
    };
    engine::GameObject* alarm = h.FindAny("AlarmRingF");
    double now = 0.0;
    for (const Check& c : checks) {
        h.StepSeconds(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(PositionOf("Game3Finish1").x, c.rigX, 0.5f);
        EXPECT_NEAR(PositionOf("CopCar1").y, c.carY, 0.5f);
        EXPECT_NEAR(alarm->GetComponent<engine::AudioSource>()->volume, c.alarm, 0.02f);
    }
    // The gate's halves went up and apart, one to each side.
    EXPECT_GT(PositionOf("Zabor1").z, 30.f);
    EXPECT_LT(PositionOf("Zabor2").z, -30.f);
    EXPECT_GT(PositionOf("Zabor1").y, 30.f);
}

// Shown with the throw, the grandfather runs for the fence; hidden, put back
// at the door and shown again, he runs for it once more.
TEST_F(Finale3, GrandfatherRunsForTheFenceEachTimeHeIsShown) {
    const engine::Vec3 fence = PositionOf("CubeZaborDom1");
    h.StepSeconds(18.0);
    engine::GameObject* son = h.FindAny("GrandPaSon");
    ASSERT_NE(son, nullptr);
    EXPECT_LT(glm::distance(son->transform().position(), fence), 1.f);

    // Back at the door and without a path: only being shown again sends him off.
    son->GetComponent<engine::NavMeshAgent>()->Warp(engine::Vec3(0.f, 0.f, 7.3f));
    son->SetActive(false);
    h.Step(1);
    son->SetActive(true);
    h.StepSeconds(1.0);
    EXPECT_GT(glm::distance(son->transform().position(), fence), 10.f);  // on his way
    h.StepSeconds(7.0);
    EXPECT_LT(glm::distance(son->transform().position(), fence), 1.f);
}

}  // namespace
}  // namespace game
