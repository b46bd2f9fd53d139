#include "engine/input/TouchHud.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TouchHud::Add(TouchControl* control) {
    if (control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
        controls_.push_back(control);
}

void TouchHud::Remove(TouchControl* control) { std::erase(controls_, control); }

void TouchHud::AfterSample() {
    // By index: a control may switch another off while it follows its finger.
    for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->AfterSample(input_);
}

void TouchHud::CollectQuads(const Vec2& screenSize, std::vector<Quad2D>& out) {
    if (!input_.touchHudShown()) return;
    for (const TouchControl* c : controls_) c->AppendQuads(screenSize, out);
}

const Bitmap& TouchHud::Circle() {
    static const Bitmap circle = [] {
        constexpr int kSize = 64;
        Bitmap b;
        b.width = b.height = kSize;
        b.rgba.resize(kSize * kSize * 4);
        const float r = kSize * 0.5f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // About one and a half pixels of fade keeps the rim smooth when scaled.
                const float alpha = std::clamp((r - d) / 1.5f, 0.f, 1.f);
                uint8_t* p = &b.rgba[(y * kSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(alpha * 255.f));
            }
        b.version = 1;
        return b;
    }();
    return circle;
}

}  // namespace engine
