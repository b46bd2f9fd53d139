/*
 * Holds the settings of a sound and passes play and stop requests to the world's Mixer, which owns
 * the voices. Play and PlayOneShot both go through Start, which finds the clip and asks for a
 * voice; switching the source off stops its voices. Without a Mixer in the world these calls do
 * nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/core/TypeRegistration.h"

#include <cmath>

namespace engine {

OLDHOUSE_REGISTER(AudioSource)

void AudioSource::Fields(FieldBinder& f) {
    f("clip", clip)("volume", volume)("loop", loop)("playOnAwake", playOnAwake)("spatialBlend", spatialBlend)(
        "minDistance", minDistance)("maxDistance", maxDistance)("pitch", pitch)("music", music);
}

std::optional<std::string> AudioSource::Validate() const {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(volume >= 0.f && volume <= 1.f)) return "field \"volume\": expected 0 to 1";
    if (!(spatialBlend >= 0.f && spatialBlend <= 1.f)) return "field \"spatialBlend\": expected 0 (2D) to 1 (3D)";
    if (!(minDistance >= 0.f && maxDistance > minDistance && std::isfinite(maxDistance)))
        return "fields \"minDistance\" and \"maxDistance\": expected 0 <= minDistance < maxDistance";
    if (!(pitch > 0.f && pitch <= 4.f)) return "field \"pitch\": expected above 0, at most 4";
    return std::nullopt;
}

Mixer* AudioSource::mixer() const { return world().system<Mixer>(); }

void AudioSource::Start(std::string_view clipPath, float volumeScale, bool oneShot) {
    if (clipPath.empty() || !isActiveAndEnabled()) return;
    Mixer* m = mixer();
    // Set when the mixer took the voice; a clip that failed to load still counts, as Get returns
    // silence for it.
    if (m && m->Start(*this, m->clips().Get(clipPath), volumeScale, oneShot)) hasPlayed_ = true;
}

void AudioSource::Play() { Start(clip, 1.f, false); }
void AudioSource::PlayOneShot(std::string_view clipPath, float volumeScale) { Start(clipPath, volumeScale, true); }

void AudioSource::Stop() {
    if (Mixer* m = mixer()) m->Stop(*this);
}

bool AudioSource::isPlaying() const {
    const Mixer* m = mixer();
    return m && m->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
