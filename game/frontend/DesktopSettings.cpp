/*
 * Turns the desktop settings into text and back, and applies their key bindings. One table pairs
 * each setting's name with a reader and a writer, so Encode and Decode work from the same list.
 * Load hands the file's content to Decode and, when that content is bad, writes defaults back
 * through Save. BindKeys is the clash check for both sides: Decode tries it on a scratch map
 * before accepting a record, and ApplyKeys runs it on the caller's map.
 */
#include "game/frontend/DesktopSettings.h"

#include "engine/app/AtomicFile.h"
#include "engine/app/Preferences.h"
#include "engine/core/Log.h"
#include "engine/input/ActionMap.h"
#include "game/frontend/PanelSetup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

const std::vector<int>& DesktopSettings::FrameRateCaps() {
    static const std::vector<int> caps = {0, 30, 60, 120, 144, 240};
    return caps;
}

const std::vector<std::string>& DesktopSettings::BindableActions() {
    // These names also go into the settings file after the key prefix, spaces included, as in
    // "key.Hide exit=". Renaming one makes a file that binds the old name fail to decode.
    static const std::vector<std::string> actions = {"Forward", "Back", "Left", "Right", "Crouch", "Drop",
                                                     "Drink",   "Shoot", "Hide exit", "Pause"};
    return actions;
}

namespace settingsfile {

namespace {

constexpr std::string_view kKeyPrefix = "key.";

// Two decimals are kept, so 0.7 is written as "0.70" and a finer difference is lost in the file.
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// The number must use the whole text: "60" passes, while "60fps", " 60", "+60" and an empty text
// fail. On "60fps" out has already become 60, so callers must not use it after a failure.
bool ParseInt(std::string_view text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan" as floats; isfinite turns both away.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool ParseBool(std::string_view text, bool& out) {
    // The comma operator stores the value, then returns true, which means that the word was
    // understood, not that the setting is on.
    if (text == "on") return out = true, true;
    if (text == "off") return out = false, true;
    return false;
}

const char* OnOff(bool value) { return value ? "on" : "off"; }

// One field: its name, how it reads (nullopt: what was expected) and writes.
struct Field {
    const char* name;
    const char* expected;
    // May store the parsed value before its range is checked, so after false the record must be
    // dropped, as Decode does.
    bool (*read)(std::string_view, DesktopSettings&);
    std::string (*write)(const DesktopSettings&);
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Encode writes the settings in this order; Decode looks them up by name, so a file may list them
// in another. A setting without an entry here is neither saved nor accepted from a file.
const Field kFields[] = {
    {"sensitivity", "a number from 0.05 to 3",
     [](std::string_view t, DesktopSettings& s) {
         return ParseFloat(t, s.sensitivity) && s.sensitivity >= sensitivity::kFloor &&
                s.sensitivity <= sensitivity::kCeiling;
     },
     [](const DesktopSettings& s) { return Number(s.sensitivity); }},
    {"invertY", "on or off", [](std::string_view t, DesktopSettings& s) { return ParseBool(t, s.invertY); },
     [](const DesktopSettings& s) { return std::string(OnOff(s.invertY)); }},
    {"fieldOfView", "whole degrees from 50 to 110",
     [](std::string_view t, DesktopSettings& s) {
         return ParseInt(t, s.fieldOfView) && InRange(s.fieldOfView, DesktopSettings::kFovMin, DesktopSettings::kFovMax);
     },
     [](const DesktopSettings& s) { return std::to_string(s.fieldOfView); }},
    {"masterVolume", "a percentage from 0 to 100",
     [](std::string_view t, DesktopSettings& s) { return ParseInt(t, s.masterVolume) && InRange(s.masterVolume, 0, 100); },
     [](const DesktopSettings& s) { return std::to_string(s.masterVolume); }},
    {"musicVolume", "a percentage from 0 to 100",
     [](std::string_view t, DesktopSettings& s) { return ParseInt(t, s.musicVolume) && InRange(s.musicVolume, 0, 100); },
     [](const DesktopSettings& s) { return std::to_string(s.musicVolume); }},
    {"effectsVolume", "a percentage from 0 to 100",
     [](std::string_view t, DesktopSettings& s) {
         return ParseInt(t, s.effectsVolume) && InRange(s.effectsVolume, 0, 100);
     },
     [](const DesktopSettings& s) { return std::to_string(s.effectsVolume); }},
    {"brightness", "a number from 0.5 to 2",
     [](std::string_view t, DesktopSettings& s) {
         // The slack of 0.0001 lets through a value that float rounding has put just past an end;
         // 2.01 is still refused.
         return ParseFloat(t, s.brightness) && s.brightness >= DesktopSettings::kBrightnessMin - 1e-4f &&
                s.brightness <= DesktopSettings::kBrightnessMax + 1e-4f;
     },
     [](const DesktopSettings& s) { return Number(s.brightness); }},
    {"fullscreen", "on or off", [](std::string_view t, DesktopSettings& s) { return ParseBool(t, s.fullscreen); },
     [](const DesktopSettings& s) { return std::string(OnOff(s.fullscreen)); }},
    {"vsync", "on or off", [](std::string_view t, DesktopSettings& s) { return ParseBool(t, s.vsync); },
     [](const DesktopSettings& s) { return std::string(OnOff(s.vsync)); }},
    {"frameRateCap", "0 (none), 30, 60, 120, 144 or 240",
     [](std::string_view t, DesktopSettings& s) {
         const auto& caps = DesktopSettings::FrameRateCaps();
         return ParseInt(t, s.frameRateCap) && std::find(caps.begin(), caps.end(), s.frameRateCap) != caps.end();
     },
     [](const DesktopSettings& s) { return std::to_string(s.frameRateCap); }},
    {"renderScale", "a percentage from 50 to 100",
     [](std::string_view t, DesktopSettings& s) {
         return ParseInt(t, s.renderScale) && InRange(s.renderScale, DesktopSettings::kRenderScaleMin, 100);
     },
     [](const DesktopSettings& s) { return std::to_string(s.renderScale); }},
    {"captions", "on or off", [](std::string_view t, DesktopSettings& s) { return ParseBool(t, s.captions); },
     [](const DesktopSettings& s) { return std::string(OnOff(s.captions)); }},
    {"showFps", "on or off", [](std::string_view t, DesktopSettings& s) { return ParseBool(t, s.showFps); },
     [](const DesktopSettings& s) { return std::string(OnOff(s.showFps)); }},
};

bool Bindable(std::string_view action) {
    const auto& actions = DesktopSettings::BindableActions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

}  // namespace

// Writes each setting, defaults included, but only the keys the player changed. The table and the
// sorted map fix the order, so equal records give the same text.
std::string Encode(const DesktopSettings& settings) {
    std::string out(kHeader);
    out += '\n';
    for (const Field& f : kFields) out += std::string(f.name) + "=" + f.write(settings) + "\n";
    for (const auto& [action, key] : settings.keys)
        out += std::string(kKeyPrefix) + action + "=" + engine::KeyName(key) + "\n";
    return out;
}

std::optional<DesktopSettings> Decode(std::string_view text, std::string* error) {
    // Starts from the defaults, so a setting that the file does not name keeps its default value.
    DesktopSettings s;
    std::size_t lineNumber = 0;
    auto fail = [&](const std::string& what) -> std::optional<DesktopSettings> {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1) {
            // The header itself starts with '#', so it must be checked before comment lines are
            // skipped. A different version in it makes the whole file fail.
            if (line != kHeader) return fail("expected the header '" + std::string(kHeader) + "'");
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line and nothing is trimmed: "vsync = on" gives the name "vsync
        // " and is refused as an unknown setting.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail("expected 'name=value'");
        const std::string_view name = line.substr(0, equals), value = line.substr(equals + 1);
        if (name.substr(0, kKeyPrefix.size()) == kKeyPrefix) {
            const std::string_view action = name.substr(kKeyPrefix.size());
            if (!Bindable(action)) return fail("no action \"" + std::string(action) + "\" to bind");
            const auto key = engine::KeyFromName(value);
            if (!key || engine::ActionMap::IsReserved(*key))
                return fail("\"" + std::string(action) + "\" expected a key name such as W or LeftShift");
            // A repeated action replaces the earlier key, so the last line wins.
            s.keys.insert_or_assign(std::string(action), *key);
            continue;
        }
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (name == f.name) field = &f;
        if (!field) return fail("unknown setting \"" + std::string(name) + "\"");
        if (!field->read(value, s)) return fail(std::string(field->name) + " expected " + field->expected);
    }
    if (lineNumber == 0) return fail("expected the header '" + std::string(kHeader) + "'");
    // Two actions on one key cannot both be meant (no one line is to blame).
    engine::ActionMap check;
    if (auto clash = BindKeys(s, check)) {
        if (error) *error = *clash;
        return std::nullopt;
    }
    return s;
}

std::filesystem::path DefaultFile() { return engine::Preferences::DefaultDirectory() / "settings"; }

// Returns the defaults unless Decode accepts the whole content. A missing file leaves both flags
// false and logs nothing; a failed read sets only existed; content that is too large or does not
// decode sets both and replaces the file.
Loaded Load(const std::filesystem::path& file) {
    Loaded loaded;
    std::string content, why;
    switch (engine::ReadSmallFile(file, content, why)) {
        case engine::ReadResult::Missing: return loaded;
        case engine::ReadResult::Failed:
            // The content could not be read and may still be good, so the file is not overwritten
            // and corrupt stays false.
            loaded.existed = true;
            engine::Log::Warning("Settings file '" + file.string() + "' " + why + "; using the default settings.");
            return loaded;
        case engine::ReadResult::TooLarge: why = "is far too large for a settings file"; break;
        case engine::ReadResult::Ok: break;
    }
    loaded.existed = true;
    std::string error = why;
    // The oversized case has put its reason in why, which skips decoding and becomes the error in
    // the warning.
    if (why.empty())
        if (auto decoded = Decode(content, &error)) {
            loaded.settings = *decoded;
            return loaded;
        }
    loaded.corrupt = true;
    engine::Log::Warning("Settings file '" + file.string() + "' " + error +
                         "; using the default settings and writing the file again.");
    // loaded.settings still holds the defaults here, since only a successful decode assigns it. If
    // this fails, Save logs it and the defaults are returned all the same.
    Save(loaded.settings, file);
    return loaded;
}

bool Save(const DesktopSettings& settings, const std::filesystem::path& file) {
    std::string why;
    if (engine::WriteFileAtomically(file, Encode(settings), why)) return true;
    engine::Log::Warning("Could not save the settings to '" + file.string() + "': " + why);
    return false;
}

}  // namespace settingsfile

// The map is reset first, so earlier bindings in it are lost and an action missing from
// settings.keys ends up with its default key.
std::optional<std::string> BindKeys(const DesktopSettings& settings, engine::ActionMap& actions) {
    actions = engine::ActionMap();
    // Every changed action lets go of its default key before any takes a new
    // one, so swapping two keys is no clash.
    for (const auto& [action, key] : settings.keys) actions.ClearKeys(action);
    for (const auto& [action, key] : settings.keys) {
        std::string other;
        if (actions.Rebind(action, key, &other) != engine::ActionMap::Rebound::Done) {
            // Bindings made earlier in this loop are undone too, so a caller never gets a
            // half-applied map.
            actions = engine::ActionMap();
            return "\"" + action + "\" and \"" + other + "\" are both on " + engine::KeyName(key);
        }
    }
    return std::nullopt;
}

// One clash drops every key the player changed, not just the clashing pair, because BindKeys has
// already put the map back at its defaults. The record itself is left as it is.
void ApplyKeys(const DesktopSettings& settings, engine::ActionMap& actions) {
    if (auto clash = BindKeys(settings, actions))
        engine::Log::Warning("Settings: " + *clash + "; keeping the default keys.");
}

}  // namespace game
