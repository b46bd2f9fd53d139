#pragma once
// Plays an input script into the input system: each event at the first frame
// whose running time reaches its time. Attach it as a feeder:
//
//   engine::ScriptPlayer player;
//   if (auto loaded = player.LoadScript("demo.txt"); !loaded) { engine::Log::Error(loaded.error()); return 1; }
//   world.system<engine::Input>()->AddFeeder(&player);
//
// A tap finds the named object, presses the mouse on its screen point through
// the current camera and releases it one frame later, the way a quick click does.
#include "engine/input/InputScript.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ScriptPlayer final : public InputFeeder {
public:
    // Both replace the script and start it from the beginning; on an error the old one stays.
    Result<void> LoadScript(const std::filesystem::path& path);
    Result<void> LoadScriptText(std::string_view text, std::string_view source = "<script>");

    // Adds an event to play at the next frame, after what is loaded (a tool driving
    // the game line by line). Its own time is ignored.
    void Queue(ScriptEvent e);

    void Feed(Input& input, World& world) override;
    bool finished() const { return next_ >= events_.size() && !releasePending_; }
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    void Play(const ScriptEvent& e, Input& input, World& world);
    void Tap(const ScriptEvent& e, Input& input, World& world);
    Vec2& FingerPosition(int touchId);

    std::string source_;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool releasePending_ = false;
    std::vector<std::pair<int, Vec2>> fingers_;  // where each script finger was last put
};

}  // namespace engine
