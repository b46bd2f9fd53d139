// Sound files: the WAV reader and writer, and the clip library that loads each
// path once and turns anything unplayable into one warning and silence.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempDir;

// The same six values serve as six mono frames or three stereo ones, because samples are
// interleaved. The tolerance of 1/16384 is two steps of a 16-bit sample, which leaves room for
// rounding on the way in and out, and at full scale.
TEST(Wav, RoundTripKeepsRateChannelsAndSamples) {
    for (int channels : {1, 2}) {
        const std::vector<float> samples = {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f};
        const auto bytes = EncodeWav(22050, channels, samples);
        WavData wav;
        std::string error;
        ASSERT_TRUE(DecodeWav(bytes, wav, error)) << error;
        EXPECT_EQ(wav.sampleRate, 22050);
        EXPECT_EQ(wav.channels, channels);
        ASSERT_EQ(wav.samples.size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(wav.samples[i], samples[i], 1.f / 16384) << i;
    }
}

TEST(Wav, SkipsUnknownChunksAndToleratesACutOffDataChunk) {
    auto bytes = EncodeWav(8000, 1, std::vector<float>(100, 0.25f));
    // A LIST chunk (odd length, so padded) between the format and the data.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the format chunk ends and the data chunk's header begins. The inserted
    // chunk declares 3 bytes but takes 4 after its header; a reader that ignored the padding would
    // look for the next chunk one byte too early.
    bytes.insert(bytes.begin() + 36, std::begin(list), std::end(list));
    // 100 samples of two bytes are 200 bytes; cutting 50 leaves 150, hence the 75 samples expected
    // below, while the data chunk's header still promises 200.
    bytes.resize(bytes.size() - 50);  // the file ends early: keep the whole frames there are
    WavData wav;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes, wav, error)) << error;
    EXPECT_EQ(wav.samples.size(), 75u);
}

TEST(Wav, RejectsWhatTheMixerCannotPlay) {
    const auto good = EncodeWav(8000, 1, std::vector<float>(10, 0.f));
    // Byte offsets in the canonical 44-byte header.
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Each case overwrites one field of a valid file, so the error can only come from that field.
    // The two-byte values are little-endian: {3, 0} at the channel count reads as 3.
    const Case cases[] = {
        {"not RIFF", 0, {'R', 'I', 'F', 'X'}, "not a RIFF/WAVE file"},
        {"compressed", 20, {3, 0}, "compressed samples"},
        {"8-bit", 34, {8, 0}, "8-bit samples"},
        {"three channels", 22, {3, 0}, "3 channels"},
        {"no data chunk", 36, {'d', 'a', 't', 'x'}, "no data chunk"},
        {"no format chunk", 12, {'f', 'm', 'x', ' '}, "no format chunk"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one patch from leaking into the next.
        auto bytes = good;
        std::memcpy(bytes.data() + c.offset, c.bytes.data(), c.bytes.size());
        WavData wav;
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, wav, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // Ten bytes end inside the 12-byte RIFF/WAVE header, so the reader has to check the length
    // before it looks at any field.
    WavData wav;
    std::string error;
    EXPECT_FALSE(DecodeWav(std::span<const uint8_t>(good.data(), 10), wav, error));
}

// Comparing addresses shows that the second Get hands out the same clip object, and filesRead
// shows that the disk was not touched again. Frames are counted per channel: 0.5 s at 24000 Hz is
// 12000, although the stereo file holds 24000 samples.
TEST(ClipLibrary, LoadsEachPathOnceWithItsLength) {
    TempDir dir;
    audiotest::WriteClip(dir.path(), "Sound/doorOpen", 0.5f, 24000, 2);
    ClipLibrary clips(dir.path() / "sounds");
    const AudioClip& a = clips.Get("Sound/doorOpen");
    EXPECT_EQ(&clips.Get("Sound/doorOpen"), &a);
    EXPECT_EQ(clips.filesRead(), 1u);
    EXPECT_EQ(a.path(), "Sound/doorOpen");
    EXPECT_EQ(a.channels(), 2);
    EXPECT_EQ(a.frames(), 12000u);
    EXPECT_FLOAT_EQ(a.length(), 0.5f);
}

// Covers a file that is not there, one with unreadable content, a path that climbs out of the
// sounds folder and an absolute path. Failures are remembered like successes: the second Get
// returns the same empty clip and adds no warning.
TEST(ClipLibrary, AnUnplayablePathWarnsOnceNamingItAndPlaysSilence) {
    TempDir dir;
    dir.Write("sounds/Sound/broken.wav", "not a wav at all");
    ClipLibrary clips(dir.path() / "sounds");
    for (const char* path : {"Sound/missing", "Sound/broken", "../outside", "/etc/passwd"}) {
        // A new capture for each path makes the count of one below a count per path, not for the
        // whole loop.
        LogCapture log;
        const AudioClip& first = clips.Get(path);
        const AudioClip& again = clips.Get(path);
        EXPECT_EQ(&first, &again) << path;
        EXPECT_TRUE(first.empty()) << path;
        EXPECT_EQ(first.length(), 0.f) << path;
        ASSERT_EQ(log.warnings.size(), 1u) << path;
        EXPECT_NE(log.warnings[0].find(std::string("\"") + path + "\""), std::string::npos) << log.warnings[0];
    }
}

}  // namespace
