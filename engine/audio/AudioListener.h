#pragma once
// The ears for 3D sound, usually on the player's camera. Distances are measured
// from the enabled listener (the first one switched on wins); with none, from the
// camera that draws. A cut-scene turns the player's ears off and hears through
// its own camera.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
    OLDHOUSE_TYPE(AudioListener)
protected:
    void OnStateChanged() override;
};

}  // namespace engine
