/*
 * Builds the table that drives the settings panel: each row pairs a function that formats a value
 * with one that steps it. Both work on the record they are handed and keep no state, so the caller
 * decides what to do with the changed record. Labels are not stored in the table but looked up on
 * each call, under keys built from row, page and action names, so a renamed row needs its text key
 * renamed too.
 */
#include "game/frontend/SettingsRows.h"

#include "game/text/VariblesGlobalText.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <cmath>
#include <cstdio>

namespace game::settingsrows {

namespace {

std::string OnOff(bool on) { return VariblesGlobalTextOwn::Get(on ? "settings.on" : "settings.off"); }
std::string Percent(int value) { return std::to_string(value) + "%"; }

// Clamps at the ends instead of wrapping: with a step of 5 and limits 0 and 100, 98 goes up to 100
// and stays there.
int Stepped(int value, int direction, int step, int lo, int hi) { return std::clamp(value + direction * step, lo, hi); }

std::string Brightness(const DesktopSettings& s) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(s.brightness));
    return buffer;
}

}  // namespace

const std::vector<Row>& Rows() {
    using S = DesktopSettings;
    // Built once, on the first call, and never changed afterwards, so the Row pointers from Find
    // stay valid. On/off rows ignore the direction, as either arrow flips them.
    static const std::vector<Row> rows = {
        {"invertY", Page::Game, [](const S& s) { return OnOff(s.invertY); },
         [](S& s, int) { s.invertY = !s.invertY; }},
        {"fieldOfView", Page::Game, [](const S& s) { return std::to_string(s.fieldOfView) + "\u00B0"; },
         [](S& s, int d) { s.fieldOfView = Stepped(s.fieldOfView, d, S::kFovStep, S::kFovMin, S::kFovMax); }},
        {"captions", Page::Game, [](const S& s) { return OnOff(s.captions); },
         [](S& s, int) { s.captions = !s.captions; }},
        {"showFps", Page::Game, [](const S& s) { return OnOff(s.showFps); },
         [](S& s, int) { s.showFps = !s.showFps; }},

        {"brightness", Page::Video, Brightness,
         [](S& s, int d) {
             // Tenths, kept exact: 1.0 stays reachable however often it is stepped past.
             const float next = std::round((s.brightness + d * S::kBrightnessStep) * 10.f) / 10.f;
             // Clamped after the rounding, so the limits have the last word.
             s.brightness = std::clamp(next, S::kBrightnessMin, S::kBrightnessMax);
         }},
        {"fullscreen", Page::Video, [](const S& s) { return OnOff(s.fullscreen); },
         [](S& s, int) { s.fullscreen = !s.fullscreen; }},
        {"vsync", Page::Video, [](const S& s) { return OnOff(s.vsync); },
         [](S& s, int) { s.vsync = !s.vsync; }},
        {"frameRateCap", Page::Video,
         [](const S& s) { return s.frameRateCap == 0 ? VariblesGlobalTextOwn::Get("settings.none") : std::to_string(s.frameRateCap); },
         [](S& s, int d) {
             const auto& caps = S::FrameRateCaps();
             // A value not in the list gives an index equal to count; with four caps, +1 then
             // lands on index 1 and -1 on index 3.
             const auto at = std::find(caps.begin(), caps.end(), s.frameRateCap) - caps.begin();
             const auto count = static_cast<long>(caps.size());
             // The cap wraps around. The remainder of a negative number is negative in C++, hence
             // the added count: with four caps, index 0 and direction -1, -1 % 4 is -1, plus 4 is
             // 3, the last cap. The list must not be empty, or this divides by zero.
             s.frameRateCap = caps[static_cast<size_t>(((at + d) % count + count) % count)];
         }},
        {"renderScale", Page::Video, [](const S& s) { return Percent(s.renderScale); },
         [](S& s, int d) { s.renderScale = Stepped(s.renderScale, d, S::kRenderScaleStep, S::kRenderScaleMin, 100); }},

        {"masterVolume", Page::Audio, [](const S& s) { return Percent(s.masterVolume); },
         [](S& s, int d) { s.masterVolume = Stepped(s.masterVolume, d, S::kVolumeStep, 0, 100); }},
        {"musicVolume", Page::Audio, [](const S& s) { return Percent(s.musicVolume); },
         [](S& s, int d) { s.musicVolume = Stepped(s.musicVolume, d, S::kVolumeStep, 0, 100); }},
        {"effectsVolume", Page::Audio, [](const S& s) { return Percent(s.effectsVolume); },
         [](S& s, int d) { s.effectsVolume = Stepped(s.effectsVolume, d, S::kVolumeStep, 0, 100); }},
    };
    return rows;
}

// Compares the text, not the pointers, and is case-sensitive; an unknown name gives null, which
// callers must check.
const Row* Find(std::string_view name) {
    for (const Row& r : Rows())
        if (name == r.name) return &r;
    return nullptr;
}

// These strings also end the page's text key in PageLabel, so changing one changes both the object
// name and the key.
const char* PageName(Page page) {
    switch (page) {
        case Page::Game: return "Game";
        case Page::Video: return "Video";
        case Page::Audio: return "Audio";
        case Page::Controls: return "Controls";
    }
    return "";
}

std::string Label(const Row& row) { return VariblesGlobalTextOwn::Get(std::string("settings.") + row.name); }

std::string PageLabel(Page page) { return VariblesGlobalTextOwn::Get(std::string("settings.page") + PageName(page)); }

std::string ActionLabel(std::string_view action) {
    std::string key = "settings.key";  // "Hide exit" → "settings.keyHideExit"
    bool capital = false;
    // A space is dropped and raises the next letter, and exchange clears the flag in the same
    // step. The first letter is copied as it stands, so an action must already begin with a
    // capital: "Move forward" gives "settings.keyMoveForward". The cast to unsigned char is needed
    // because toupper is undefined for negative values.
    for (char c : action)
        if (c == ' ') capital = true;
        else key += std::exchange(capital, false) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    return VariblesGlobalTextOwn::Has(key) ? VariblesGlobalTextOwn::Get(key) : std::string();
}

}  // namespace game::settingsrows
