// The sound card back end, on SDL's dummy driver (a device that plays to
// nowhere in real time), so it runs on machines without sound.
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace engine;
using audiotest::AudioTest;

class SdlDevice : public AudioTest {};

TEST_F(SdlDevice, OpensOnTheDummyDriverAndMixesFrameAfterFrame) {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    if (!mixer.OpenDevice()) GTEST_SKIP() << "SDL's dummy audio driver does not open here";
    EXPECT_TRUE(mixer.deviceOpen());
    EXPECT_GT(mixer.sampleRate(), 0);

    audiotest::WriteClip(content.path(), "Sound/SoundAlarm", 1.f, 22050, 2);
    audiotest::WriteClip(content.path(), "Sound/doorOpen", 0.05f);
    AudioSource* alarm = Source("Sound/SoundAlarm", {3, 0, 4});
    alarm->spatialBlend = 1.f;
    alarm->loop = true;
    alarm->Play();
    AudioSource* door = Source("Sound/doorOpen");
    door->Play();
    for (int i = 0; i < 12; ++i) {
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(alarm->isPlaying());
    EXPECT_FALSE(door->isPlaying());   // the device took its 50 ms and more
    EXPECT_TRUE(mixer.plays().empty());  // with sound, nothing is recorded
    mixer.CloseDevice();
    EXPECT_FALSE(mixer.deviceOpen());
    h.Step();
    EXPECT_TRUE(alarm->isPlaying());  // and without it, voices go on silently
}

TEST_F(SdlDevice, NoDeviceIsAReasonInTheLogNotAFailure) {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    testsupport::LogCapture log;
    EXPECT_FALSE(mixer.OpenDevice());
    EXPECT_FALSE(mixer.deviceOpen());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("without sound"), std::string::npos) << log.warnings[0];
}

}  // namespace
