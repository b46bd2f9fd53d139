// Playing sounds without a device: what is recorded, how long voices last,
// how sources start and stop, and how sound templates remove themselves.
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundOneShot.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using audiotest::AudioTest;
using audiotest::WriteClip;

class SoundPlay : public AudioTest {};

// Follows one sound from creation to removal. The ObjectRef turns false once its object is gone,
// which lets the test ask about the object after the template has removed itself.
TEST_F(SoundPlay, ATemplatePlaysOnceWhereItIsCreatedAndRemovesItselfAfterItsClip) {
    WriteClip(content.path(), "Sound/SoundLes1", 0.5f);
    WriteTemplate("Sound/SoundLes1");
    // Moves the clock off zero first, so the record must show the real frame: the play is picked
    // up in the fourth step, at 4/60 s.
    h.Step(3);
    const Vec3 at{3.f, 0.f, 4.f};
    ObjectRef sound = w.Instantiate("Sound/SoundLes1", at, IdentityQuat());
    ASSERT_TRUE(sound);
    h.Step();

    ASSERT_EQ(mixer.plays().size(), 1u);
    const PlayRecord& p = mixer.plays()[0];
    EXPECT_EQ(p.path, "Sound/SoundLes1");
    EXPECT_EQ(p.position, at);
    EXPECT_EQ(p.frame, 4u);
    EXPECT_NEAR(p.time, 4.0 / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(p.volume, 1.f);
    EXPECT_FLOAT_EQ(p.spatialBlend, 1.f);
    EXPECT_FALSE(p.oneShot);

    // Half a second of real time is 30 frames; it goes within a frame or two of that.
    h.Step(28);
    // 1 + 28 steps since creation make 29 frames, one short of the clip's 30, so the voice must
    // still sound. Three more make 32, past the end with room for the removal.
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->GetComponent<AudioSource>()->isPlaying());
    h.Step(3);
    EXPECT_FALSE(sound);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(mixer.plays().size(), 1u);
}

TEST_F(SoundPlay, ALoopKeepsPlayingAndItsObjectStays) {
    WriteClip(content.path(), "E/Sounds/FireplaceLoop", 0.25f);
    WriteTemplate("E/Sounds/FireplaceLoop", /*loop=*/true);
    ObjectRef fire = w.Instantiate("E/Sounds/FireplaceLoop", Vec3(0.f), IdentityQuat());
    // Three seconds are twelve rounds of the 0.25 s clip, enough to show a loop that ends or is
    // recorded again on each turn.
    h.StepSeconds(3.0);
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->GetComponent<AudioSource>()->isPlaying());
    ASSERT_EQ(mixer.plays().size(), 1u);  // one play that goes round, not one per turn
    EXPECT_TRUE(mixer.plays()[0].loop);
}

TEST_F(SoundPlay, AVolumeSetRightAfterCreationIsWhatPlays) {
    WriteClip(content.path(), "E/Sounds/Steps/Ground/step0", 0.1f);
    WriteTemplate("E/Sounds/Steps/Ground/step0");
    GameObject* step = w.Instantiate("E/Sounds/Steps/Ground/step0", Vec3(1.f, 0.f, 0.f), IdentityQuat());
    // The template's playOnAwake has already started the sound, but the record is taken in the
    // next step, so it carries the volume set in between.
    step->GetComponent<AudioSource>()->volume = 0.3f;
    h.Step();
    ASSERT_EQ(mixer.plays().size(), 1u);
    EXPECT_FLOAT_EQ(mixer.plays()[0].volume, 0.3f);
}

// Expected frames are the clip's length divided by the pitch, times 60: 0.5 s gives 30 at pitch 1,
// 15 at pitch 2 and 60 at pitch 0.5. The sample rate cancels out, because the clip is written with
// the same length at either rate, and the time scale plays no part.
TEST_F(SoundPlay, HowLongAVoiceLastsFollowsTheClipRateAndPitchInRealTime) {
    struct Case {
        int rate;
        float pitch;
        float timeScale;
        int frames;  // at 1/60 s
    };
    const Case cases[] = {
        {48000, 1.f, 1.f, 30}, {22050, 1.f, 1.f, 30}, {48000, 2.f, 1.f, 15}, {48000, 0.5f, 1.f, 60},
        {48000, 1.f, 0.f, 30},  // a paused game still hears its sounds end
    };
    for (const Case& c : cases) {
        // The clip library loads each path once, so every case needs a path of its own, or it
        // could get the clip of an earlier one.
        const std::string path = "Sound/rate" + std::to_string(c.rate) + "pitch" + std::to_string(c.pitch) +
                                 "scale" + std::to_string(c.timeScale);
        WriteClip(content.path(), path, 0.5f, c.rate);
        AudioSource* s = Source(path);
        s->pitch = c.pitch;
        w.time().timeScale = c.timeScale;
        s->Play();
        int frames = 0;
        // The cap ends the loop if a voice never finishes, and the check below then reports 1000
        // frames instead of the test hanging.
        while (s->isPlaying() && frames < 1000) {
            h.Step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1) << path;
        // The cases share one world, so the scale is put back before the next.
        w.time().timeScale = 1.f;
    }
}

// A source has one voice of its own, which Play restarts, while each PlayOneShot adds another. The
// three Play calls and two one-shots therefore leave 1 + 2 = 3 voices, and Stop ends the one-shots
// as well.
TEST_F(SoundPlay, PlayRestartsTheSourcesOwnVoiceAndOneShotsOverlapUntilStop) {
    WriteClip(content.path(), "Sound/doorOpen", 1.f);
    WriteClip(content.path(), "Sound/doorClose", 1.f);
    AudioSource* s = Source("Sound/doorOpen");
    s->Play();
    s->Play();
    EXPECT_EQ(mixer.voiceCount(), 1u);
    s->PlayOneShot("Sound/doorClose", 0.5f);
    s->PlayOneShot("Sound/doorClose", 0.5f);
    s->Play();
    EXPECT_EQ(mixer.voiceCount(), 3u);
    h.Step();
    // Five calls but three records: a voice replaced before the step leaves none. Index 1 is a
    // one-shot whether the source's own voice comes first or last.
    ASSERT_EQ(mixer.plays().size(), 3u);
    EXPECT_TRUE(mixer.plays()[1].oneShot);
    EXPECT_FLOAT_EQ(mixer.plays()[1].volume, 0.5f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

// Goes through three ways of being off: a disabled component, an inactive object and a destroyed
// one. The first refuses a new play; the others end one that is running.
TEST_F(SoundPlay, ASourceThatIsOffNeitherPlaysNorKeepsPlaying) {
    WriteClip(content.path(), "Sound/doorOpen", 1.f);
    AudioSource* s = Source("Sound/doorOpen");
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());

    s->SetEnabled(true);
    s->Play();
    s->gameObject().SetActive(false);  // deactivating an object silences it at once
    EXPECT_FALSE(s->isPlaying());

    s->gameObject().SetActive(true);
    s->Play();
    w.Destroy(&s->gameObject());
    // The source may no longer be touched after these steps, so the mixer is asked for its voices
    // instead.
    h.Step(2);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(SoundPlay, PlayOnAwakePlaysEachTimeTheSourceComesOn) {
    WriteClip(content.path(), "Sound/SoundAlarm", 1.f);
    GameObject* go = w.CreateObject("Alarm");
    // The object is switched off before the component is added, so that clip and playOnAwake are
    // filled in by the time the source first comes on.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = "Sound/SoundAlarm";
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    go->SetActive(true);
    h.Step();
    EXPECT_EQ(mixer.plays().size(), 1u);  // the first play was stopped before it sounded
    EXPECT_TRUE(s->isPlaying());
}

// Three sources share one bad path, yet the library warns once because it keeps the failed clip.
// Silent plays are recorded like others, hence three records. The empty clip has no length, so
// both templates are gone within three steps, while the looping source goes on.
TEST_F(SoundPlay, AMissingClipWarnsOncePlaysSilenceAndItsTemplateStillGoes) {
    WriteTemplate("Sound/NoSuchFile");
    testsupport::LogCapture log;
    ObjectRef first = w.Instantiate("Sound/NoSuchFile", Vec3(0.f), IdentityQuat());
    ObjectRef second = w.Instantiate("Sound/NoSuchFile", Vec3(0.f), IdentityQuat());
    AudioSource* s = Source("Sound/NoSuchFile");
    s->loop = true;
    s->Play();
    h.Step(3);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(s->isPlaying());  // a looping silence, until stopped
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("\"Sound/NoSuchFile\""), std::string::npos) << log.warnings[0];
    EXPECT_EQ(mixer.plays().size(), 3u);
}

// SoundOneShot must not take "nothing is playing" for "finished" before anything has played, so
// the object survives ten idle steps. The 0.1 s one-shot then lasts 6 frames, and ten more steps
// cover its end and the removal.
TEST_F(SoundPlay, ATemplateWaitsForAPlayThatComesLater) {
    WriteClip(content.path(), "Sound/SoundPut", 0.1f);
    GameObject* go = w.CreateObject("Put");
    auto* s = go->AddComponent<AudioSource>();
    go->AddComponent<SoundOneShot>();
    h.Step(10);
    ObjectRef ref = go;
    ASSERT_TRUE(ref);
    s->PlayOneShot("Sound/SoundPut");
    h.Step(10);
    EXPECT_FALSE(ref);
}

}  // namespace
