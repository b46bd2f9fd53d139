/*
 * Loads sounds from WAV files on first request and keeps them in memory by path. Get returns a
 * stored clip when there is one; otherwise it checks the path, reads and decodes the file and
 * stores the result through Add, which also takes clips made in memory. A refused path, a missing
 * file or a failed decode ends as an empty clip stored under the same path, so callers need no
 * error branch.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <fstream>
#include <iterator>

namespace engine {

namespace {
// What an empty clip reports, so length() never divides by zero.
constexpr int kSilenceRate = 48000;

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
}  // namespace

// Members are set in declaration order: frames_ needs channels_ ready and samples not yet moved
// from. A channel count other than 2 is taken as mono, and a leftover half frame is not counted: 5
// stereo samples make 2 frames.
AudioClip::AudioClip(std::string path, int sampleRate, int channels, std::vector<float> samples)
    : path_(std::move(path)),
      sampleRate_(sampleRate > 0 ? sampleRate : kSilenceRate),
      channels_(channels == 2 ? 2 : 1),
      frames_(samples.size() / static_cast<size_t>(channels_)),
      samples_(std::move(samples)) {}

ClipLibrary::ClipLibrary(std::filesystem::path soundsFolder) : folder_(std::move(soundsFolder)) {}

std::filesystem::path ClipLibrary::FileOf(std::string_view path) const {
    return folder_ / (std::string(path) + ".wav");
}

const AudioClip& ClipLibrary::Get(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return *it->second;

    WavData wav;
    std::string problem;
    if (!Resources::IsSafeResourcePath(path)) {
        problem = "the path is not a sound path under sounds/ (\"..\", absolute or odd characters)";
    } else {
        const auto file = FileOf(path);
        std::vector<uint8_t> bytes;
        // Counts attempts, missing files included; stored clips and refused paths leave it alone.
        ++filesRead_;
        if (!ReadFile(file, bytes))
            problem = "no file " + file.string();
        else if (std::string error; !DecodeWav(bytes, wav, error))
            problem = file.string() + ": " + error;
    }
    if (!problem.empty()) {
        // Remembered as silence, so the warning comes once and later plays cost nothing.
        Log::Warning("sound \"" + std::string(path) + "\" plays silence: " + problem);
        wav = {};
    }
    return Add(AudioClip(std::string(path), wav.sampleRate, wav.channels, std::move(wav.samples)));
}

const AudioClip& ClipLibrary::Add(AudioClip clip) {
    auto owned = std::make_unique<AudioClip>(std::move(clip));
    auto& slot = clips_[owned->path()];
    slot = std::move(owned);
    return *slot;
}

}  // namespace engine
