#pragma once
// The one sound file format the game ships: RIFF/WAVE with 16-bit PCM samples,
// mono or stereo. Decoded to interleaved floats in -1..1, which is what the
// mixer adds up; encoded by the placeholder synthesiser and by tests.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, frames * channels
};

// False with the reason in error when the bytes are not a 16-bit PCM mono or stereo WAV.
bool DecodeWav(std::span<const uint8_t> bytes, WavData& out, std::string& error);
// Samples are clamped to -1..1 and rounded to 16 bits.
std::vector<uint8_t> EncodeWav(int sampleRate, int channels, std::span<const float> samples);

}  // namespace engine
