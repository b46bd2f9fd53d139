#pragma once
// A sound in memory, named by its sound path ("Sound/doorOpen" is
// content/sounds/Sound/doorOpen.wav). Clips are loaded once per world by the
// ClipLibrary and never change afterwards, so voices can point at them.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // An empty clip is silence of no length: what a missing file plays.
    AudioClip(std::string path, int sampleRate, int channels, std::vector<float> samples);

    const std::string& path() const { return path_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    bool empty() const { return frames_ == 0; }
    // Interleaved, frames() * channels() values.
    const float* samples() const { return samples_.data(); }

private:
    std::string path_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    std::vector<float> samples_;
};

class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path soundsFolder);

    // Always a clip: a file that is missing or unreadable (or a path that would
    // leave the sounds folder) gives one warning naming it and then plays silence.
    const AudioClip& Get(std::string_view path);
    // Puts a clip made in memory under a path, replacing what was there.
    const AudioClip& Add(AudioClip clip);
    std::filesystem::path FileOf(std::string_view path) const;
    size_t filesRead() const { return filesRead_; }

private:
    std::filesystem::path folder_;
    // unique_ptr: voices keep pointers to clips while the map grows.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    size_t filesRead_ = 0;
};

}  // namespace engine
