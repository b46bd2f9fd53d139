// The bad-end scene as shipped: the chosen ending plays, the other one's
// camera and actor are gone, and the film ends on the game-over panel.
#include "game/core/VariblesGlobal.h"
#include "game/player/badend/BadEndCameras.h"
#include "game/player/badend/BadEndCast.h"

#include "engine/core/Camera.h"
#include "engine/testing/Harness.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game {
namespace {

// Plays the bad-end film on a stepped clock, once for each ending number tested. Load picks the
// ending and runs the first frame; the tests then check which camera and actor are left, follow
// the dogs' Action and positions, and let ExpectPanelAt bracket the moment the game-over panel
// appears. The choice travels through a static in VariblesGlobal, so it has to be set before the
// scene loads.
constexpr const char* kDogs[] = {"Dog1", "Dog2", "Dog3"};

class BadEndScene : public ::testing::Test {
protected:
    void Load(int ending) {
        VariblesGlobal::BadEndNumber = ending;
        ASSERT_TRUE(Loaded(h_.LoadScene("badend")));
        h_.Step();
    }

    engine::GameObject* Panel() { return h_.Find("Canvas/mPanelDead"); }
    int DogAction(const char* name) { return h_.Find(name)->GetComponent<BadEndDog>()->Action; }
    // Usable only in the ending that keeps GrandPa1; with BadEndNumber 0 he is gone and master
    // would be null.
    float DogToMaster(const char* name) {
        engine::GameObject* master = h_.FindAny("GrandPa1");
        return engine::Distance(h_.Find(name)->transform().position(), master->transform().position());
    }
    // Runs until just before the given second of the film, then checks the
    // panel is not up yet; returns with the clock a little past it.
    void ExpectPanelAt(double seconds) {
        // Counts from the world clock, so time already played is allowed for: 22.34 runs to about
        // 22.24, checks, then goes on to about 22.59.
        h_.StepSeconds(seconds - h_.world().time().time - 0.1);
        EXPECT_EQ(Panel(), nullptr) << "panel before " << seconds << " s";
        h_.StepSeconds(0.35);
        EXPECT_NE(Panel(), nullptr) << "no panel by " << seconds + 0.25 << " s";
    }

    gametest::GameHarness h_;
};

TEST_F(BadEndScene, GrandmothersEndingKeepsOnlyHerCameraAndLeavesTheDogsIdle) {
    Load(0);
    EXPECT_EQ(h_.FindAny("CameraGrandpa"), nullptr);
    EXPECT_EQ(h_.FindAny("GrandPa1"), nullptr);
    ASSERT_NE(h_.Find("CameraGranny"), nullptr);
    ASSERT_NE(h_.Find("GrandMA"), nullptr);
    EXPECT_EQ(engine::Camera::Current(h_.world()), h_.Find("CameraGranny")->GetComponent<engine::Camera>());
    // Copied before the film runs; at the end each dog may be less than 0.05 away from here.
    std::vector<engine::Vec3> dogsAt;
    for (const char* dog : kDogs) dogsAt.push_back(h_.Find(dog)->transform().position());

    ExpectPanelAt(22.34);
    EXPECT_EQ(chapter1granny1granny::Action, 1);
    EXPECT_EQ(VariblesGlobal::BadEndDog1, 0);
    for (size_t i = 0; i < std::size(kDogs); ++i) {
        EXPECT_EQ(DogAction(kDogs[i]), 0) << kDogs[i];
        EXPECT_LT(engine::Distance(h_.Find(kDogs[i])->transform().position(), dogsAt[i]), 0.05f) << kDogs[i];
    }
}

TEST_F(BadEndScene, GrandfathersEndingCallsTheDogsAtFifteenSecondsAndEndsOnTheirAttack) {
    Load(1);
    EXPECT_EQ(h_.FindAny("CameraGranny"), nullptr);
    EXPECT_EQ(h_.FindAny("GrandMA"), nullptr);
    ASSERT_NE(h_.Find("CameraGrandpa"), nullptr);
    ASSERT_NE(h_.Find("GrandPa1"), nullptr);

    h_.StepSeconds(14.9);
    EXPECT_EQ(VariblesGlobal::BadEndDog1, 0);
    EXPECT_EQ(chapter1grandpa1grandpa::Action, 2) << "thrown at 12 s, he has walked up and looks round";
    std::vector<float> farFromMaster;
    for (const char* dog : kDogs) {
        EXPECT_EQ(DogAction(dog), 0) << dog;
        farFromMaster.push_back(DogToMaster(dog));
    }
    // From about 14.9 s to about 15.2 s, so the call has to fall between the two sets of checks.
    h_.StepSeconds(0.3);
    EXPECT_EQ(VariblesGlobal::BadEndDog1, 1);
    for (const char* dog : kDogs) EXPECT_EQ(DogAction(dog), 2) << dog;

    ExpectPanelAt(20.7);
    // Each dog is held to its own earlier distance: one that was 9 away must now be nearer than 7.
    for (size_t i = 0; i < std::size(kDogs); ++i)
        EXPECT_LT(DogToMaster(kDogs[i]), farFromMaster[i] - 2.f) << kDogs[i] << " did not run to him";
}

}  // namespace
}  // namespace game
