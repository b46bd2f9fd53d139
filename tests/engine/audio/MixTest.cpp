// What the mix sounds like: volume, distance to the ears, panning and the
// clamp, checked on clips of one constant value so each output sample is known.
#include "engine/audio/AudioListener.h"
#include "engine/audio/Attenuation.h"
#include "engine/core/Camera.h"
#include "tests/engine/audio/AudioFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using audiotest::AudioTest;

TEST(Attenuation, FullInsideMinimumSilentBeyondMaximumStraightLineBetween) {
    struct Case {
        float blend, distance, expected;
    };
    const Case cases[] = {
        {1.f, 0.f, 1.f},   {1.f, 1.f, 1.f},    {1.f, 5.5f, 0.5f}, {1.f, 7.75f, 0.25f},
        {1.f, 10.f, 0.f},  {1.f, 1000.f, 0.f}, {0.f, 1000.f, 1.f},  // 2D: distance does not matter
        {0.5f, 10.f, 0.5f}, {0.5f, 5.5f, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SpatialGain(c.blend, c.distance, 1.f, 10.f), c.expected) << c.blend << " at " << c.distance;
}

class Mix : public AudioTest {
protected:
    void SetUp() override {
        GameObject* ears = w.CreateObject("Ears");  // at the origin, facing +Z, +X to its right
        ears->AddComponent<AudioListener>();
    }
    // A clip of constant `value`, at the mixer's own rate.
    void Clip(const std::string& path, float value) {
        mixer.clips().Add(AudioClip(path, mixer.sampleRate(), 1, std::vector<float>(4800, value)));
    }
    std::pair<float, float> MixOnce() {
        std::vector<float> out(2 * 64);
        mixer.Mix(out.data(), 64);
        return {out[2 * 63], out[2 * 63 + 1]};  // the last frame, after any gain glide
    }
};

TEST_F(Mix, VolumeDistanceAndPanMakeEachEar) {
    struct Case {
        const char* what;
        float volume, blend;
        Vec3 at;
        float left, right;
    };
    const Case cases[] = {
        {"2D, half volume, far away", 0.5f, 0.f, {0, 0, 500}, 0.25f, 0.25f},
        {"3D, ahead, inside minDistance", 1.f, 1.f, {0, 0, 1}, 0.5f, 0.5f},
        {"3D, ahead, halfway to maxDistance", 1.f, 1.f, {0, 0, 25.5f}, 0.25f, 0.25f},
        {"3D, beyond maxDistance", 1.f, 1.f, {0, 0, 60}, 0.f, 0.f},
        {"3D, to the right: the left ear hears less", 1.f, 1.f, {1, 0, 0}, 0.2f, 0.5f},
        {"half 3D, to the left, at maxDistance", 1.f, 0.5f, {-50, 0, 0}, 0.25f, 0.175f},
    };
    Clip("Test/half", 0.5f);
    for (const Case& c : cases) {
        AudioSource* s = Source("Test/half", c.at);
        s->volume = c.volume;
        s->spatialBlend = c.blend;
        s->loop = true;
        s->Play();
        const auto [left, right] = MixOnce();
        EXPECT_NEAR(left, c.left, 1e-5f) << c.what;
        EXPECT_NEAR(right, c.right, 1e-5f) << c.what;
        w.Destroy(&s->gameObject());
        h.Step();
    }
}

TEST_F(Mix, ManyVoicesAddUpAndTheOutputIsClamped) {
    Clip("Test/loud", 0.8f);
    for (int i = 0; i < 3; ++i) {
        AudioSource* s = Source("Test/loud");
        s->volume = 0.25f;
        s->Play();
    }
    EXPECT_NEAR(MixOnce().first, 0.6f, 1e-5f);
    Source("Test/loud")->Play();
    Source("Test/loud")->Play();
    EXPECT_FLOAT_EQ(MixOnce().first, 1.f);
}

TEST_F(Mix, AVolumeChangeGlidesAcrossTheNextBlock) {
    Clip("Test/half", 0.5f);
    AudioSource* s = Source("Test/half");
    s->loop = true;
    s->Play();
    MixOnce();
    s->volume = 0.f;
    std::vector<float> out(2 * 64);
    mixer.Mix(out.data(), 64);
    EXPECT_GT(out[0], 0.45f);       // starts near where it was...
    EXPECT_LT(out[2 * 32], 0.26f);  // ...halfway down halfway through...
    EXPECT_EQ(out[2 * 63], 0.f);    // ...and silent at the end
}

TEST_F(Mix, WithoutEarsOfItsOwnTheDrawingCameraHears) {
    Clip("Test/half", 0.5f);
    w.Find("Ears")->GetComponent<AudioListener>()->SetEnabled(false);
    AudioSource* s = Source("Test/half");
    s->spatialBlend = 1.f;
    s->loop = true;
    s->Play();
    EXPECT_FLOAT_EQ(MixOnce().first, 0.5f);  // no ears at all: heard from the origin

    GameObject* cam = w.CreateObject("Camera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -100});
    EXPECT_FLOAT_EQ(MixOnce().first, 0.f);

    w.Find("Ears")->GetComponent<AudioListener>()->SetEnabled(true);
    EXPECT_FLOAT_EQ(MixOnce().first, 0.5f);
}

TEST_F(Mix, ResamplesAClipOfAnotherRate) {
    // A ramp at half the output rate: every other output frame falls between two clip frames.
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.f;
    mixer.clips().Add(AudioClip("Test/ramp", mixer.sampleRate() / 2, 1, ramp));
    Source("Test/ramp")->Play();
    std::vector<float> out(2 * 8);
    mixer.Mix(out.data(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], static_cast<float>(i) / 400.f, 1e-6f) << i;
}

}  // namespace
