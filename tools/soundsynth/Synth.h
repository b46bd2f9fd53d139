#pragma once
// Placeholder sounds made from nothing but their path: what a path names
// (a footstep, a laugh, a door, a loop) picks the kind of sound, and a hash of
// the whole path picks waveform, pitch, envelope and noise, so every path
// sounds different and the same path always sounds the same.
#include <string_view>
#include <vector>

namespace soundsynth {

enum class Kind { Footstep, Laugh, Loop, Blip, Crash, Creak, Alarm, Voice, Whistle, Tone };

struct Sound {
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, peak below 1
};

Kind KindOf(std::string_view path);
// Loops play seamlessly and never remove themselves.
inline bool IsLoop(std::string_view path) { return KindOf(path) == Kind::Loop; }
// Interface sounds are heard the same wherever the player stands.
bool IsInterface(std::string_view path);
Sound Synthesize(std::string_view path);

}  // namespace soundsynth
