// The game's own sounds: every path in content/sounds/sounds.txt has a sound
// template that plays that clip once where it is created (loops excepted), and
// the build has made its WAV.
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundOneShot.h"
#include "engine/testing/Harness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A file that cannot be opened gives an empty list, since the first getline already fails; the
// caller has to check for that. Lines are not trimmed, so a trailing space becomes part of the
// path.
std::vector<std::string> ListedSounds(const std::filesystem::path& contentRoot) {
    std::vector<std::string> paths;
    std::ifstream in(contentRoot / "sounds" / "sounds.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') paths.push_back(line);
    return paths;
}

TEST(SoundContent, EveryListedSoundHasATemplateThatPlaysItsClip) {
    Harness h;
    const auto paths = ListedSounds(h.world().contentRoot());
    ASSERT_FALSE(paths.empty()) << "no content/sounds/sounds.txt under " << h.world().contentRoot();
    testsupport::LogCapture log;
    for (const std::string& path : paths) {
        GameObject* go = h.world().Instantiate(path, Vec3(1.f, 2.f, 3.f), IdentityQuat());
        ASSERT_NE(go, nullptr) << "no sound template for \"" << path << "\"";
        const AudioSource* source = go->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr) << path;
        EXPECT_EQ(source->clip, path);
        EXPECT_TRUE(source->isPlaying()) << path;
        const bool loops = source->loop;
        // Exactly one of the two must hold. A loop with a SoundOneShot fails, and so does a sound
        // that neither loops nor removes itself.
        EXPECT_NE(loops, go->GetComponent<SoundOneShot>() != nullptr) << path << ": loops stay, the rest go";
    }
    // Warnings from the whole loop are judged together. The message is built only when the check
    // fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front() << " (the 'sounds' build target makes the WAVs)";
    // Plays are recorded during a step, not on creation, so one step is needed before there is one
    // record per path.
    h.Step();
    EXPECT_EQ(h.world().system<Mixer>()->plays().size(), paths.size());
}

}  // namespace
