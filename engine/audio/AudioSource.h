#pragma once
// Something in the world that makes sound: a clip named by its sound path, how
// loud, whether it loops, and how much distance to the ears matters.
//
//   auto* steps = GetComponent<AudioSource>();
//   steps->clip = "E/Sounds/Steps/Concrete/step2";
//   steps->Play();
//   steps->PlayOneShot("Sound/doorOpen", 0.5f);   // over whatever plays
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>

namespace engine {

class Mixer;

class AudioSource final : public Behaviour {
    OLDHOUSE_TYPE(AudioSource)
public:
    std::string clip;           // sound path: content/sounds/<clip>.wav
    float volume = 1.f;         // 0..1, read every frame, so a fade is just a field change
    bool loop = false;
    bool playOnAwake = false;   // plays each time the source comes on
    float spatialBlend = 0.f;   // 0 flat 2D, 1 fully 3D
    float minDistance = 1.f;    // 3D: full volume up to here...
    float maxDistance = 50.f;   // ...silent from here on
    float pitch = 1.f;          // also the speed
    bool music = false;         // mixed with the music, not the effects

    void Fields(FieldBinder& f) override;
    std::optional<std::string> Validate() const override;

    // Starts clip from the beginning, replacing the source's own voice (one-shots go on).
    // Nothing happens while the source is off or has no clip.
    void Play();
    // Plays a clip once over whatever this source plays, at volume times volumeScale.
    void PlayOneShot(std::string_view clipPath, float volumeScale = 1.f);
    // Silences the source, one-shots too.
    void Stop();
    bool isPlaying() const;
    void SetClip(std::string_view path) { clip.assign(path); }
    // Whether anything was ever started on this source.
    bool hasPlayed() const { return hasPlayed_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Mixer* mixer() const;
    void Start(std::string_view clipPath, float volumeScale, bool oneShot);
    bool hasPlayed_ = false;
};

}  // namespace engine
