/*
 * Counts frames and sums unscaled time, then writes the rate to the overlay's label and starts
 * again from zero. Show builds the overlay on first use and afterwards switches its object on or
 * off.
 */
#include "game/frontend/FpsReadout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/Overlay.h"

#include <cmath>

namespace game::fpsreadout {

OLDHOUSE_REGISTER(FpsCounter)

void Show(engine::World& world, bool on) {
    FpsCounter* counter = world.FindObjectOfType<FpsCounter>();
    if (on && !counter)
        counter = overlay::Create(world, "FpsReadout", 31001, {{1.f, 1.f}, {-16.f, -12.f}, {200.f, 40.f}, 24, "UpperRight"})
                      ->AddComponent<FpsCounter>();
    if (counter) counter->gameObject().SetActive(on);
}

void FpsCounter::Update() {
    seconds_ += time().unscaledDeltaTime;
    ++frames_;
    if (seconds_ < kWindow) return;
    // Divides by the time really gathered, since the last frame overshoots the window: 31 frames
    // in 0.51 s give 60.8, shown as 61.
    const int rate = static_cast<int>(std::lround(frames_ / seconds_));
    seconds_ = 0.f;
    frames_ = 0;
    if (engine::Transform* label = transform().Find("Label"))
        if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->SetText("FPS " + std::to_string(rate));
}

}  // namespace game::fpsreadout
