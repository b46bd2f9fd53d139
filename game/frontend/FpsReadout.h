#pragma once
// The player's frame-rate readout, switched on in the settings: the frames of
// the last half second, in the top-right corner, in real time.
#include "engine/core/Behaviour.h"

namespace engine {
class World;
}

namespace game::fpsreadout {

void Show(engine::World& world, bool on);

class FpsCounter : public engine::Behaviour {
    OLDHOUSE_TYPE(FpsCounter)
public:
    static constexpr float kWindow = 0.5f;  // seconds a reading spans
    void Update() override;

private:
    float seconds_ = 0.f;
    int frames_ = 0;
};

}  // namespace game::fpsreadout
