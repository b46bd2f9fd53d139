#include "engine/render/FreeLookCamera.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

OLDHOUSE_REGISTER(FreeLookCamera)

namespace {
constexpr float kPitchLimit = 89.f;  // never quite straight up or down, where yaw loses its meaning
}

void FreeLookCamera::Start() {
    const Vec3 e = transform().eulerAngles();
    yaw_ = e.y;
    pitch_ = e.x > 180.f ? e.x - 360.f : e.x;
}

void FreeLookCamera::Look(float dx, float dy) {
    yaw_ = std::fmod(yaw_ + dx * lookSpeed, 360.f);
    pitch_ = std::clamp(pitch_ + dy * lookSpeed, -kPitchLimit, kPitchLimit);
    transform().SetEulerAngles({pitch_, yaw_, 0.f});
}

void FreeLookCamera::LockOrFreeCursor() {
    Input& input = *world().system<Input>();
    // On a phone layout the left button plays a finger on the sticks; it must not grab the mouse.
    if (input.mobileDevice()) return;
    if (input.GetKeyDown(Key::Escape)) {
        input.SetCursorLocked(false);
    } else if (!input.cursorLocked() && input.GetMouseButtonDown(0)) {
        // A click on the HUD is the HUD's: the cursor stays free to reach the next button.
        const auto* ui = world().system<UiSystem>();
        if (!ui || !ui->IsPointerOverUi(input.mousePosition())) input.SetCursorLocked(true);
    }
}

void FreeLookCamera::Update() {
    auto* input = world().system<Input>();
    if (!input) return;
    LockOrFreeCursor();
    if (input->cursorLocked() || input->GetMouseButton(1)) {
        // The axes are the mouse's pixels scaled (and the right stick); back to pixels, +Y down.
        const float perPixel = Input::kMouseAxisPerPixel;
        Look(input->GetAxisRaw("Mouse X") / perPixel, -input->GetAxisRaw("Mouse Y") / perPixel);
    }

    auto axisOf = [&](Key plus, Key minus) {
        return static_cast<float>(input->GetKey(plus)) - static_cast<float>(input->GetKey(minus));
    };
    const Vec3 move = transform().forward() * axisOf(Key::W, Key::S) + transform().right() * axisOf(Key::D, Key::A) +
                      axis::Up * axisOf(Key::Space, Key::C);
    if (glm::dot(move, move) < 1e-6f) return;
    const bool fast = input->GetKey(Key::LeftShift) || input->GetKey(Key::RightShift);
    // Real time, so the camera still flies while the game is paused.
    const float step = speed * (fast ? fastFactor : 1.f) * time().unscaledDeltaTime;
    transform().Translate(glm::normalize(move) * step, Space::World);
}

}  // namespace engine
