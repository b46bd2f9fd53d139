/*
 * Builds its own overlay canvas and label in Start, then measures each frame in LateUpdate and
 * rewrites the label through label_. The extremes belong to a window counted down by timeLeft, not
 * to a sliding average.
 */
#include "game/player/FPS.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace game {

OLDHOUSE_REGISTER(FPS)

namespace {
std::string Whole(float v) {
    // Whole values print without decimals, 60 as "60" rather than "60.000000". The finite test
    // comes first because casting infinity to an integer is undefined.
    if (std::isfinite(v) && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}
}  // namespace

void FPS::Start() {
    engine::Application::vSyncCount = 0;
    engine::Application::targetFrameRate = 900;
    engine::Log::Info("#" + world().activeSceneName());

    // The readout draws over everything, in screen pixels.
    engine::GameObject* overlay = world().CreateObject("FPSReadout", &gameObject());
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;
    canvas->scaleMode = "ConstantPixelSize";
    engine::GameObject* labelObject = world().CreateObject("FPSText", overlay);
    auto* rect = labelObject->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.f, 1.f};
    // The anchor is the top-left corner and y grows upwards, so the downward offset is negated:
    // the default 10, 10 becomes 10, -10.
    rect->anchoredPosition = {fpsRect.x, -fpsRect.y};
    rect->sizeDelta = {fpsRect.z, fpsRect.w};
    auto* label = labelObject->AddComponent<engine::Text>();
    label->color = engine::Color(1.f);
    label->fontSize = guiFontSize;
    label_ = label;
}

void FPS::LateUpdate() {
    const float dt = time().deltaTime;
    timeLeft -= dt;
    // Reset before this frame is measured, with limits that its rate replaces at once: 60 against
    // 9999 and 0 makes both 60.
    if (timeLeft < 0.f) {
        timeLeft = 2.f;
        MinFPS = 9999.f;
        MaxFPS = 0.f;
    }
    // A stopped game has a zero frame time, which has no rate and must not be divided by.
    if (dt <= 0.f) return;
    const float rate = std::nearbyint(1.f / dt);  // halves go to even
    MinFPS = std::min(MinFPS, rate);
    MaxFPS = std::max(MaxFPS, rate);
    if (auto* label = label_.Get()) label->SetText("FPS Min:" + Whole(MinFPS) + " Max:" + Whole(MaxFPS));
}

}  // namespace game
