#pragma once
// A developer readout: fixes the frame pacing and shows the lowest and highest
// frame rate of the last two seconds in the top-left corner.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace game {

class FPS : public engine::Behaviour {
    OLDHOUSE_TYPE(FPS)
public:
    engine::Vec4 fpsRect{10.f, 10.f, 400.f, 100.f};  // x, y from the top-left, width, height
    float MinFPS = 0.f;
    float MaxFPS = 0.f;
    int guiFontSize = 30;  // the readout's text style: white at this size
    float timeLeft = 2.f;
    void Fields(engine::FieldBinder& f) override {
        f("fpsRect", fpsRect)("MinFPS", MinFPS)("MaxFPS", MaxFPS)("guiFontSize", guiFontSize)("timeLeft", timeLeft);
    }
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> label_;
};

}  // namespace game
