#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

namespace engine {

OLDHOUSE_REGISTER(AudioListener)

// The mixer keeps every listener it has seen and asks each frame which is on.
void AudioListener::OnStateChanged() {
    if (Mixer* m = world().system<Mixer>()) m->AddListener(*this);
}

}  // namespace engine
