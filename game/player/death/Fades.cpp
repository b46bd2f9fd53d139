/*
 * Moves Alpha a little each frame, writes it to the image through ApplyAlpha, and removes the
 * object once the fade has run its course. The classes differ in direction, duration and in what
 * they remove at the end.
 */
#include "game/player/death/Fades.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Image.h"

namespace game {

OLDHOUSE_REGISTER(BloodBlackWhite)
OLDHOUSE_REGISTER(PanelBlackWhite)
OLDHOUSE_REGISTER(PanelBlackWhiteParent)
OLDHOUSE_REGISTER(PanelWhiteBlack)
OLDHOUSE_REGISTER(PanelWhiteBlackWhite)

void ImageFade::ApplyAlpha() {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->color.a = engine::Clamp01(Alpha);
}

void ImageFade::RetireLater() {
    gameObject().SetActive(false);
    Destroy(&gameObject(), 1.f);
}

void BloodBlackWhite::Update() {
    Alpha -= time().deltaTime / kSeconds;
    ApplyAlpha();
    if (Alpha <= 0.f) DeactivateAndDestroy(&gameObject());
}

void PanelBlackWhite::Update() {
    // With a _Time of zero or less, Alpha is subtracted from itself, which clears the panel at
    // once and avoids the division.
    Alpha -= _Time > 0.f ? time().deltaTime / _Time : Alpha;
    ApplyAlpha();
    if (Alpha > 0.f) return;
    if (engine::GameObject* parent = _parent.Get())
        DeactivateAndDestroy(parent);
    else
        RetireLater();
}

void PanelWhiteBlack::Update() {
    if (Alpha < 1.f) {
        Alpha = std::min(1.f, Alpha + time().deltaTime / kSeconds);
        ApplyAlpha();
        // The hold starts only in the frame after full opacity, so the defaults give about 3 s of
        // darkening plus 1 s of hold.
        return;
    }
    TimerLeft -= time().deltaTime;
    if (TimerLeft <= 0.f && !_DontDestroy) DeactivateAndDestroy(&gameObject());
}

void PanelWhiteBlackWhite::Start() {
    Alpha = 0.f;
    ApplyAlpha();
}

void PanelWhiteBlackWhite::Update() {
    switch (_State) {
        case 0:
            // Alpha may overshoot 1 or drop below 0 here; ApplyAlpha clamps what reaches the
            // image.
            Alpha += time().deltaTime;
            if (Alpha >= 1.f) _State = 1;
            break;
        case 1:
            Alpha -= time().deltaTime;
            if (Alpha <= 0.f) _State = 2;
            break;
        default:
            RetireLater();
            return;
    }
    ApplyAlpha();
}

}  // namespace game
