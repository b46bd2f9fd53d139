#pragma once
// What a desktop player sets once and expects to find again: look, sound,
// picture, window, keys, captions. The record, its text file and its bounds
// live here, apart from any panel, so they can be tested without a window.
// The file is "$XDG_CONFIG_HOME/oldhouse/settings", one `name=value` a line
// under a header; it is replaced atomically, and a file that cannot be read
// counts as defaults (one warning) and is written again whole.
//
// The game's own progress is never in here: only the player's settings.
#include "engine/input/InputCodes.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ActionMap;
}

namespace game {

struct DesktopSettings {
    float sensitivity = 0.7f;  // the look sensitivity, on its 0.05 steps
    bool invertY = false;
    int fieldOfView = 60;       // vertical degrees, kFovMin..kFovMax
    int masterVolume = 100;     // percent
    int musicVolume = 100;
    int effectsVolume = 100;
    float brightness = 1.f;     // gamma over the world, kBrightnessMin..kBrightnessMax
    bool fullscreen = false;
    bool vsync = true;
    int frameRateCap = 0;       // 0: none; else one of kFrameRateCaps
    int renderScale = 100;      // percent of the window the world is drawn at, kRenderScaleMin..100
    bool captions = false;
    bool showFps = false;
    std::map<std::string, engine::Key, std::less<>> keys;  // action → key, the ones the player changed

    static constexpr int kFovMin = 50, kFovMax = 110, kFovStep = 5;
    static constexpr int kVolumeStep = 10;
    static constexpr float kBrightnessMin = 0.5f, kBrightnessMax = 2.f, kBrightnessStep = 0.1f;
    static constexpr int kRenderScaleMin = 50, kRenderScaleStep = 5;
    static const std::vector<int>& FrameRateCaps();  // 0 (none) first

    // The actions the player may rebind, in the panel's order.
    static const std::vector<std::string>& BindableActions();

    bool operator==(const DesktopSettings&) const = default;
};

namespace settingsfile {

inline constexpr std::string_view kHeader = "# oldhouse settings v1";

std::string Encode(const DesktopSettings& settings);
// All or nothing: a bad line means none of the file is trusted. The error
// names the line and what was expected there.
std::optional<DesktopSettings> Decode(std::string_view text, std::string* error = nullptr);

// Preferences::DefaultDirectory()/settings.
std::filesystem::path DefaultFile();

struct Loaded {
    DesktopSettings settings;
    bool existed = false;  // false on a first start: no file yet
    bool corrupt = false;  // there was a file and it read as defaults
};
// A corrupt file is warned about once, here, and rewritten whole at once.
Loaded Load(const std::filesystem::path& file);
bool Save(const DesktopSettings& settings, const std::filesystem::path& file);

}  // namespace settingsfile

// The key bindings of a record applied to a map (defaults first, then the
// player's own); a binding that would clash is left out with a warning.
void ApplyKeys(const DesktopSettings& settings, engine::ActionMap& actions);
// The same, saying what clashed instead (the map is then back at its defaults).
std::optional<std::string> BindKeys(const DesktopSettings& settings, engine::ActionMap& actions);

}  // namespace game
