#pragma once
// A seeded stretch of a restless player's input, as an input script
// (docs/scripted-input.md): walking, looking, clicks and taps anywhere on the
// screen, the action and menu keys, a gamepad, the window losing focus, and
// pauses with hands off. The same seed and length give the same script, on any
// machine, so a soak failure replays from its seed alone.
#include <cstdint>
#include <string>

namespace soak {

std::string RandomInputScript(uint64_t seed, double seconds);

}  // namespace soak
