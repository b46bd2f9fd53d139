#pragma once
// Makes a sound template clean up after itself: once the audio source on the
// same object has played and fallen silent, the object is deactivated and
// destroyed. Created at a place, a sound template plays there once and is gone.
#include "engine/core/Behaviour.h"

namespace engine {

class SoundOneShot final : public Behaviour {
    OLDHOUSE_TYPE(SoundOneShot)
public:
    void Update() override;
};

}  // namespace engine
