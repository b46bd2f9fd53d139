#pragma once
// The desktop settings of this run: where they are kept, and putting them into
// effect. The executable opens them once at start (Open), every world gets them
// applied when it is set up and at each scene load (ApplyToWorld), and the
// settings panel changes Current() and calls Changed(), which applies and
// saves at once. Without Open (tests, headless runs) they are the defaults and
// nothing is read or written.
#include "game/frontend/DesktopSettings.h"

#include <filesystem>

namespace engine {
class World;
}

namespace game::playersettings {

DesktopSettings& Current();

// Reads the file (or starts from the defaults when there is none) and keeps
// it as where changes go.
void Open(const std::filesystem::path& file);
// True when Open found no file: the first start, which asks for the brightness.
bool FirstStart();
// The first-start question has been answered; from now on the file exists.
void MarkCalibrated();

// Applies what the world and the application take from the settings.
void ApplyToWorld(engine::World& world);
// Applies to `world` and saves (when opened).
void Changed(engine::World& world);

// Back to a fresh process: defaults, no file (tests).
void Reset();

}  // namespace game::playersettings
