#pragma once
// Turns SDL's events into the input system's, for the desktop loop. Only that
// loop includes this header; game code reads engine::Input.
//
//   engine::SdlInputFeeder feeder(*world.system<engine::Input>());
//   SDL_Event e;
//   while (SDL_PollEvent(&e)) feeder.Feed(e);
//   feeder.ApplyCursor();
//   world.Frame(dt);
//
// Gamepads need SDL_INIT_GAMECONTROLLER; the feeder opens each one as it is
// announced and closes it when it goes away.
#include <cstdint>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class Input;

class SdlInputFeeder {
public:
    explicit SdlInputFeeder(Input& input) : input_(input) {}
    ~SdlInputFeeder();
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

    void Feed(const SDL_Event& event);
    // Puts the input system's cursor lock and visibility into effect when they
    // changed: a locked cursor is hidden and reports relative movement only.
    void ApplyCursor();

private:
    void OpenPad(int deviceIndex);
    void ClosePad(int32_t instanceId);

    Input& input_;
    std::vector<std::pair<int32_t, void*>> pads_;  // instance id, SDL_GameController*
    int appliedLock_ = -1;
    int appliedVisible_ = -1;
};

}  // namespace engine
