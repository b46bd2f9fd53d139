#pragma once
// Writes what the player did as an input script: every event the input system
// applies, at the running time of the frame that applied it. Played back with
// the same seed and start options the run repeats exactly, so a player can send
// a run that went wrong. Screen points are written in percent of the screen, so
// a window of another size still hits the same buttons.
//
//   engine::InputRecorder recorder;
//   if (auto opened = recorder.Open("run.txt", "oldhouse --seed 7 --scene game"); !opened) ...
//   input.SetRecorder(&recorder);
//
// Lines are flushed every frame: a run that ends in a crash keeps what led to it.
#include "engine/core/Result.h"
#include "engine/input/InputScript.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class InputRecorder {
public:
    // Starts the file with a comment saying how to replay it.
    Result<void> Open(const std::filesystem::path& file, std::string_view replayCommand);
    // The event as applied; touches carry the device's finger id, which is renumbered from 1.
    void Record(ScriptEvent e, int64_t touchSource, const Vec2& screen);
    void EndFrame();
    // Ends the file with the frame count, what a headless replay runs for.
    void Close(uint64_t frames);
    bool isOpen() const { return out_.is_open(); }

private:
    int FingerNumber(int64_t source, bool lifts);

    std::ofstream out_;
    bool pending_ = false;
    std::vector<std::pair<int64_t, int>> fingers_;  // device finger → script finger while it is down
};

}  // namespace engine
