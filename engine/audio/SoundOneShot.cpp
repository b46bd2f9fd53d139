#include "engine/audio/SoundOneShot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(SoundOneShot)

void SoundOneShot::Update() {
    // Waiting for hasPlayed lets a behaviour set the clip and call Play() later;
    // an object without a source has nothing to wait for.
    const AudioSource* source = gameObject().GetComponent<AudioSource>();
    if (!source || (source->hasPlayed() && !source->isPlaying())) DeactivateAndDestroy(&gameObject());
}

}  // namespace engine
