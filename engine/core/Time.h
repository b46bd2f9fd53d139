#pragma once
// The world's clock. Game logic reads time from here, never from the wall clock,
// so a headless run with a fixed frame time is exactly repeatable.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long hitch must not turn into hundreds of physics steps in one frame.
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

    float timeScale = 1.f;          // 0 pauses game time; routines and timers wait with it
    float deltaTime = 0.f;          // scaled; the fixed step while fixed updates run
    float unscaledDeltaTime = 0.f;
    double time = 0.0;              // scaled running time since the world started
    double unscaledTime = 0.0;
    float fixedDeltaTime = kFixedDeltaTime;
    double fixedTime = 0.0;         // scaled time simulated by fixed steps
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    // The window lost focus: game time stands still, whatever the time scale,
    // and takes up again with the same scale when focus returns.
    bool inBackground = false;
};

}  // namespace engine
