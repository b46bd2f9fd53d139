#include "engine/render/FreeLookCamera.h"

#include "engine/core/TypeRegistration.h"

#include <SDL.h>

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

void FreeLookCamera::Update() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // headless: no devices to read
    int dx = 0, dy = 0;
    const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
    if ((buttons & SDL_BUTTON_RMASK) || SDL_GetRelativeMouseMode()) Look(static_cast<float>(dx), static_cast<float>(dy));

    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto axisOf = [&](SDL_Scancode plus, SDL_Scancode minus) {
        return static_cast<float>(keys[plus]) - static_cast<float>(keys[minus]);
    };
    const Vec3 move = transform().forward() * axisOf(SDL_SCANCODE_W, SDL_SCANCODE_S) +
                      transform().right() * axisOf(SDL_SCANCODE_D, SDL_SCANCODE_A) +
                      axis::Up * axisOf(SDL_SCANCODE_SPACE, SDL_SCANCODE_C);
    if (glm::dot(move, move) < 1e-6f) return;
    const bool fast = keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
    // Real time, so the camera still flies while the game is paused.
    const float step = speed * (fast ? fastFactor : 1.f) * time().unscaledDeltaTime;
    transform().Translate(glm::normalize(move) * step, Space::World);
}

}  // namespace engine
