/*
 * Checks a canvas's settings, works out how many times larger than its reference size the UI is
 * drawn, and reports state changes to the UI system, if the world has one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

OLDHOUSE_REGISTER(Canvas)
OLDHOUSE_REGISTER(CanvasGroup)

std::optional<std::string> Canvas::Validate() const {
    if (renderMode != "ScreenSpaceOverlay")
        return "field \"renderMode\": expected ScreenSpaceOverlay, got \"" + renderMode + "\"";
    if (scaleMode != "ScaleWithScreenSize" && scaleMode != "ConstantPixelSize")
        return "field \"scaleMode\": expected ScaleWithScreenSize or ConstantPixelSize, got \"" + scaleMode + "\"";
    // Written as a negated test so that NaN is rejected along with zero and negatives.
    if (!(referenceResolution.x > 0.f && referenceResolution.y > 0.f))
        return "field \"referenceResolution\": expected two positive numbers";
    if (!(constantScale > 0.f)) return "field \"scaleFactor\": expected a positive number";
    return std::nullopt;
}

float Canvas::ScaleFor(const Vec2& screen) const {
    if (scaleMode == "ConstantPixelSize") return constantScale;
    // Avoids dividing by zero and taking the logarithm of zero, for example when the screen has no
    // area.
    if (!(screen.x > 0.f && screen.y > 0.f) || !(referenceResolution.x > 0.f && referenceResolution.y > 0.f))
        return 1.f;
    // Blending in log space keeps a half match symmetric: twice as wide and
    // half as tall scales by exactly 1.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float t = Clamp01(matchWidthOrHeight);
    // At 3840 × 1080 against 1920 × 1080, logW is 1 and logH 0: a match of 0 gives 2, 1 gives 1,
    // and 0.5 about 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

void Canvas::OnStateChanged() {
    if (UiSystem* ui = world().system<UiSystem>()) ui->Track(*this);
}

}  // namespace engine
