/*
 * Gives sound tests a world whose clips and templates live in a temporary folder, so each test
 * writes just the content it needs before the world asks for it. WriteClip and WriteTemplate take
 * the same path, which ties a template under templates/ to its WAV under sounds/. In AudioTest the
 * member order matters: the harness is built from the folder's path, and the world and mixer
 * references are taken from the harness, so none of these can move above what it uses. Destruction
 * runs in reverse, so the harness goes before its folder.
 */
#pragma once
// A headless world on a content folder of its own, with helpers that write
// clips and sound templates into it.
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Wav.h"
#include "engine/testing/Harness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// A WAV of one constant value: easy to check in a mix.
inline void WriteClip(const std::filesystem::path& contentRoot, const std::string& path, float seconds,
                      int rate = 48000, int channels = 1, float value = 0.5f) {
    // The frame count is cut to a whole number before the channels multiply it: 0.5 s at 24000 Hz
    // in stereo is 12000 frames, so 24000 samples.
    const std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)) * channels, value);
    const auto bytes = engine::EncodeWav(rate, channels, samples);
    const auto file = contentRoot / "sounds" / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight after.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class AudioTest : public ::testing::Test {
protected:
    testsupport::TempDir content;
    engine::Harness h{engine::HarnessOptions{.contentRoot = content.path()}};
    engine::World& w = h.world();
    engine::Mixer& mixer = *w.system<engine::Mixer>();

    // A sound template the way soundsynth writes them.
    void WriteTemplate(const std::string& path, bool loop = false, bool selfRemoving = true) {
        // The path goes into the JSON unescaped, so it must not contain quotes or backslashes.
        std::string components = R"({ "type": "AudioSource", "clip": ")" + path +
                                 R"(", "playOnAwake": true, "spatialBlend": 1)" + (loop ? R"(, "loop": true)" : "") + " }";
        if (selfRemoving) components += R"(, { "type": "SoundOneShot" })";
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
        // name.
        const std::string name = path.substr(path.rfind('/') + 1);
        content.Write("templates/" + path + ".json",
                      R"({ "name": ")" + name + R"(", "components": [ )" + components + " ] }");
    }

    engine::AudioSource* Source(const std::string& clip, engine::Vec3 position = engine::Vec3(0.f)) {
        engine::GameObject* go = w.CreateObject("Source");
        go->transform().SetPosition(position);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = clip;
        return s;
    }
};

}  // namespace audiotest
