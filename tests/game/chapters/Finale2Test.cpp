// Chapter 2's finale, as the escape routes leave game2_Final: which ending
// stays, how each one gets where it goes, and the panels' clock.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct Variant {
    int game2Final;
    const char* name;
    bool boat, bridge;  // which endings stay
};

class Finale2Variant : public ::testing::TestWithParam<Variant> {};

// Each ending removes itself unless its own way out was taken; a value neither
// way out writes leaves no ending at all.
TEST_P(Finale2Variant, KeepsOnlyItsOwnEnding) {
    VariblesGlobal::game2_Final = GetParam().game2Final;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("final2")));
    h.Step(2);
    for (const char* part : {"Game2Canoe", "Canoe", "CameraCanoe", "Finish1"})
        EXPECT_EQ(h.FindAny(part) != nullptr, GetParam().boat) << part;
    for (const char* part : {"game2WalkFinish", "Walker", "CameraWalk", "CopCar", "Taxi", "Finish2"})
        EXPECT_EQ(h.FindAny(part) != nullptr, GetParam().bridge) << part;
}

INSTANTIATE_TEST_SUITE_P(Flags, Finale2Variant,
                         ::testing::Values(Variant{0, "boat", true, false}, Variant{1, "bridge", false, true},
                                           Variant{2, "neither", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

bool Shown(const gametest::GameHarness& h, const char* path) {
    engine::GameObject* go = h.FindAny(path);
    return go && go->activeInHierarchy();
}

float VolumeOf(const gametest::GameHarness& h, const char* name) {
    engine::GameObject* go = h.FindAny(name);
    return go ? go->GetComponent<engine::AudioSource>()->volume : -1.f;
}

// The panels keep their own clock in both endings: the title at 18 s, with the
// ending's music dying away from then on, the buttons at 28 s.
TEST(Finale2Panels, TitleAt18ButtonsAt28AndTheMusicFadesBetween) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        VariblesGlobal::game2_Final = flag;
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadScene("final2")));
        const char* music = flag == 0 ? "Finish1" : "Finish2";
        h.StepSeconds(17.9);
        EXPECT_FALSE(Shown(h, "Panel1"));
        EXPECT_FALSE(Shown(h, "Panel2"));
        EXPECT_FLOAT_EQ(VolumeOf(h, music), 1.f);
        h.StepSeconds(0.2);
        EXPECT_TRUE(Shown(h, "Panel1"));
        EXPECT_LT(VolumeOf(h, music), 1.f);
        h.StepSeconds(9.7);  // 27.8 s
        EXPECT_FALSE(Shown(h, "Panel2"));
        EXPECT_FLOAT_EQ(VolumeOf(h, music), 0.f);
        h.StepSeconds(0.3);
        EXPECT_TRUE(Shown(h, "Panel1"));
        EXPECT_TRUE(Shown(h, "Panel2"));
    }
}

// By boat the canoe goes downstream under the bridge; over the bridge the
// player crosses the river and reaches the police car before the buttons.
TEST(Finale2Endings, EachTravellerGetsWhereItGoes) {
    {
        VariblesGlobal::game2_Final = 0;
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadScene("final2")));
        h.StepSeconds(20.0);
        const engine::Vec3 canoe = h.FindAny("Canoe")->transform().position();
        EXPECT_LT(canoe.x, -30.f);
        EXPECT_NEAR(canoe.z, 0.f, 6.f);  // still on the river
    }
    {
        VariblesGlobal::game2_Final = 1;
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadScene("final2")));
        const engine::Vec3 goal = h.FindAny("SphereWalk")->transform().position();
        h.StepSeconds(27.0);
        EXPECT_LT(glm::distance(h.FindAny("Walker")->transform().position(), goal), 1.f);
    }
}

// Once its pan is over, the bridge camera keeps the police car in the middle
// of the picture, wherever the car is.
TEST(Finale2Endings, BridgeCameraStaysOnThePoliceCar) {
    VariblesGlobal::game2_Final = 1;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("final2")));
    engine::GameObject* camera = h.FindAny("CameraWalk");
    engine::GameObject* car = h.FindAny("CopCar");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(car, nullptr);
    const auto facingCar = [&] {
        const engine::Vec3 toCar = glm::normalize(car->transform().position() - camera->transform().position());
        return glm::dot(camera->transform().forward(), toCar);
    };
    h.StepSeconds(1.0);
    EXPECT_LT(facingCar(), 0.999f);  // still panning
    h.StepSeconds(1.5);
    EXPECT_GT(facingCar(), 0.9999f);
    car->transform().SetPosition(car->transform().position() + engine::Vec3(-15.f, 0.f, 0.f));
    h.Step(2);
    EXPECT_GT(facingCar(), 0.9999f);
}

}  // namespace
}  // namespace game
