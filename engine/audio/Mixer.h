#pragma once
// The world's sound: the voices playing now, the ears that hear them and where
// the mix goes. Until OpenDevice() succeeds (and always in headless runs) there
// is no device: voices still run their course in real time, so sources report
// isPlaying() and sound templates remove themselves as they would with sound,
// and every play is recorded for tests to read back.
//
//   auto* audio = world.system<engine::Mixer>();
//   audio->OpenDevice();                       // the game executable, once
//   for (auto& p : audio->plays()) ...         // tests: what was played
#include "engine/audio/AudioClip.h"
#include "engine/audio/Attenuation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class SdlAudioDevice;
class World;

// One voice as it first sounded.
struct PlayRecord {
    std::string_view path;  // the clip's sound path; valid while the world lives
    float volume = 1.f;     // the source's volume times the one-shot scale
    Vec3 position{0.f};     // the source's world position
    uint64_t frame = 0;
    double time = 0.0;      // the world's (scaled) running time
    bool oneShot = false;   // from PlayOneShot rather than Play
    bool loop = false;
    float spatialBlend = 0.f;
    Ref<AudioSource> source;
};

class Mixer final : public EngineSystem {
public:
    // Enough for a busy scene; past it a new sound is dropped with a warning.
    static constexpr size_t kMaxVoices = 128;
    // The rate voices are timed at while there is no device.
    static constexpr int kSilentRate = 48000;

    explicit Mixer(World& world);
    ~Mixer() override;

    // Sends the mix to the default sound device. False, with the reason in the
    // log, when none opens; the mixer then goes on silently.
    bool OpenDevice();
    void CloseDevice();
    bool deviceOpen() const { return device_ != nullptr; }
    int sampleRate() const;

    // Scales everything, like the ears' own volume.
    float masterVolume = 1.f;
    // Then each source by its group: music, or every other sound.
    float musicVolume = 1.f;
    float effectsVolume = 1.f;
    // Told once per voice, when it first sounds (device or not): its path and
    // its source. Captions listen here.
    std::function<void(std::string_view path, const AudioSource& source)> onVoiceStarted;

    // Recorded while there is no device, in the order the voices first sounded.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    size_t voiceCount() const { return voices_.size(); }

    ClipLibrary& clips() { return clips_; }

    // Mixes the next `frames` stereo frames into out (interleaved left, right,
    // clamped to -1..1) and moves the voices on by as much. The device is fed
    // through this; tests may call it directly.
    void Mix(float* out, int frames);

    // Once a frame, after the frame's logic, so sounds started this frame go out this frame.
    void Animate(World& world, float deltaTime) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        Ref<AudioSource> source;
        const AudioClip* clip = nullptr;
        double cursor = 0.0;     // clip frames played
        float volumeScale = 1.f;
        float step = 1.f;        // clip frames per output frame (rates and pitch)
        bool oneShot = false;
        bool loop = false;
        bool heard = false;      // mixed (and recorded) at least once
        bool finished = false;
        StereoGain gain, lastGain;  // now and at the end of the last mix, ramped between
    };
    struct Ears {
        Vec3 position{0.f};
        Vec3 right{1.f, 0.f, 0.f};
    };

    bool Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    void AddListener(AudioListener& listener);

    Ears FindEars();
    // Takes volume, position and pitch from the sources as they are now.
    void Refresh(int outputRate);
    void Render(float* out, int frames);
    // Without a device: time passes, nothing is heard.
    void Advance(double seconds);
    static void MoveOn(Voice& v, double clipFrames);

    World& world_;
    ClipLibrary clips_;
    std::vector<Voice> voices_;
    std::vector<PlayRecord> plays_;
    std::vector<Ref<AudioListener>> listeners_;
    std::unique_ptr<SdlAudioDevice> device_;
    std::vector<float> deviceBuffer_;
};

}  // namespace engine
