// The scare-sound zone: never in a scene's first 30 s, then at most every 30 s.
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/testing/Harness.h"
#include "game/core/AmbientBehaviours.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// One chapter and the two sounds its zone may play. Null paths stand for a chapter whose zone
// stays silent.
struct Zone {
    int chapter;
    const char* first;
    const char* second;
};

class SoundZone : public ::testing::TestWithParam<Zone> {
protected:
    gametest::GameHarness h;
    // Either sound may be the one played, so the counts of both are added. For a silent chapter it
    // counts each created template instead, so creating anything at all fails the test.
    size_t Plays() const {
        const Zone& z = GetParam();
        return z.first ? h.CreatedCount(z.first) + h.CreatedCount(z.second) : h.created().size();
    }
    void Load() {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [40, 1, 40]}]},
            {"name": "Forest", "position": [0, 1, 5], "colliders": [{"shape": "box", "trigger": true, "size": [4, 2, 2]}],
             "components": [{"type": "soundbg", "NChapter": )" + std::to_string(GetParam().chapter) + R"(}]},
            {"name": "FPSController", "tag": "Player", "position": [0, 0.91, 0],
             "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8}]}]})")));
    }
    // In and out of the zone once.
    void WalkThrough() {
        // The zone spans z 4 to 6, so z 5 is inside it and z 0 is well outside. The 0.2 s after
        // each move gives physics time to notice the entry and the exit; without the way back the
        // next walk would be no new entry.
        auto& t = h.FindAny("FPSController")->transform();
        t.SetPosition({0, 0.91f, 5});
        h.StepSeconds(0.2);
        t.SetPosition({0, 0.91f, 0});
        h.StepSeconds(0.2);
    }
};

TEST_P(SoundZone, QuietForThirtySecondsThenOncePerThirty) {
    Load();
    WalkThrough();
    h.StepSeconds(10);
    WalkThrough();
    EXPECT_EQ(Plays(), 0u) << "nothing in the first 30 s";
    // The clock: the first two walks enter at 0 s and about 10.4 s, the third at about 35.8 s and
    // plays. The fourth enters at about 36.2 s, too soon, and the last at about 67.6 s, some 31.8
    // s after the sound.
    h.StepSeconds(25);
    WalkThrough();
    const size_t expected = GetParam().first ? 1u : 0u;
    EXPECT_EQ(Plays(), expected);
    WalkThrough();
    EXPECT_EQ(Plays(), expected) << "not again within 30 s";
    h.StepSeconds(31);
    WalkThrough();
    EXPECT_EQ(Plays(), 2 * expected);
}

INSTANTIATE_TEST_SUITE_P(Chapters, SoundZone,
                         ::testing::Values(Zone{2, "Sound/SoundLes1", "Sound/SoundLes2"},
                                           Zone{1, "Sound/SoundSkrip1", "Sound/SoundSkrip2"}, Zone{3, nullptr, nullptr}));

TEST(LightChange, FadesToBlackAndBackEveryEightSeconds) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [{"name": "Bulb", "components": [{"type": "Light"}, {"type": "LightChange"}]}]})")));
    auto& light = *h.Find("Bulb")->GetComponent<engine::Light>();
    struct Sample {
        double at;
        float grey;
    };
    // Half grey half a second in, black through the middle, back up at the end of the cycle.
    for (const Sample s : {Sample{0.5, 0.25f}, Sample{2.0, 0.f}, Sample{7.5, 0.25f}, Sample{8.25, 0.375f}}) {
        // Steps only the difference to the sample's time, so the times in the table are scene
        // times and do not add up. The grey falls from 0.5 by 0.5 a second: 8.25 s is 0.25 s into
        // the second cycle, so 0.5 - 0.125 = 0.375.
        h.StepSeconds(s.at - h.world().time().time);
        EXPECT_NEAR(light.color.r, s.grey, 0.02f) << s.at;
        EXPECT_FLOAT_EQ(light.color.a, 1.f);
    }
}

}  // namespace
}  // namespace game
