#pragma once
// The aim ray from the player camera: the crosshair switches to its second
// sprite and the label under it shows the description while the ray meets a
// described object within reach.
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace game {
class mPricel;
}

namespace game::hand {

class AimRay {
public:
    static constexpr float kReach = 3.f;

    // The crosshair's image and the label's text, taken once.
    void Bind(const game::mPricel* crosshair, const engine::GameObject* label);
    void Cast(engine::World& world, const engine::GameObject* eye, const game::mPricel* crosshair);

private:
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Text> label_;
};

}  // namespace game::hand
