#pragma once
// The on-screen touch controls (the joysticks) as one layer: the input system
// lets each control follow its finger right after every sample, and the renderer
// draws them through this quad source while the touch HUD is shown.
#include "engine/core/Quad2D.h"

#include <vector>

namespace engine {

class Input;

class TouchControl {
public:
    virtual ~TouchControl() = default;
    // After the frame's input events were applied, before any behaviour runs.
    virtual void AfterSample(const Input& input) = 0;
    virtual void AppendQuads(const Vec2& screenSize, std::vector<Quad2D>& out) const = 0;
};

class TouchHud final : public QuadSource {
public:
    explicit TouchHud(const Input& input) : input_(input) {}

    void Add(TouchControl* control);
    void Remove(TouchControl* control);
    void AfterSample();
    // Nothing while the HUD is hidden (a desktop that has seen no touch).
    void CollectQuads(const Vec2& screenSize, std::vector<Quad2D>& out) override;

    // A white disc with a soft rim, tinted by the quad colour.
    static const Bitmap& Circle();

private:
    const Input& input_;
    std::vector<TouchControl*> controls_;
};

}  // namespace engine
