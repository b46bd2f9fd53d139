/*
 * Holds the run's settings in one process-wide state and pushes them outwards. Process values such
 * as the look and frame pacing are set apart from those a world's systems take, since Open has no
 * world to apply to. Changed does both and then saves; ApplyToWorld serves a single world and
 * writes nothing to disk.
 */
#include "game/frontend/PlayerSettings.h"

#include "engine/app/Application.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/Captions.h"
#include "game/frontend/FpsReadout.h"

namespace game::playersettings {

namespace {

struct State {
    DesktopSettings settings;
    std::filesystem::path file;  // empty: nothing is kept
    bool firstStart = false;
};

State& The() {
    static State state;
    return state;
}

// What lives in the process rather than in a world: the look, the window, the pacing.
void ApplyToProcess(const DesktopSettings& s) {
    // The global is overwritten from the settings, so code that changes it directly must copy it
    // into Current() before calling Changed, or the change is lost.
    VariblesGlobal::Sensitivity = s.sensitivity;
    engine::Application::vSyncCount = s.vsync ? 1 : 0;
    // A cap of 60 passes through as 60; zero or below becomes -1.
    engine::Application::targetFrameRate = s.frameRateCap > 0 ? s.frameRateCap : -1;
    engine::Application::fullscreen = s.fullscreen;
}

}  // namespace

DesktopSettings& Current() { return The().settings; }

void Open(const std::filesystem::path& file) {
    State& s = The();
    const settingsfile::Loaded loaded = settingsfile::Load(file);
    s.settings = loaded.settings;
    s.file = file;
    s.firstStart = !loaded.existed;
    ApplyToProcess(s.settings);
}

bool FirstStart() { return The().firstStart; }

void MarkCalibrated() {
    State& s = The();
    s.firstStart = false;
    // An empty path means Open was not called, and then nothing is written.
    if (!s.file.empty()) settingsfile::Save(s.settings, s.file);
}

void ApplyToWorld(engine::World& world) {
    const DesktopSettings& s = Current();
    if (auto* mixer = world.system<engine::Mixer>()) {
        // Volumes are kept as percentages: 80 becomes 0.8 for the mixer.
        mixer->masterVolume = s.masterVolume / 100.f;
        mixer->musicVolume = s.musicVolume / 100.f;
        mixer->effectsVolume = s.effectsVolume / 100.f;
    }
    if (auto* render = world.system<engine::RenderSettings>()) {
        render->brightness = s.brightness;
        render->renderScale = static_cast<float>(s.renderScale) / 100.f;
    }
    if (auto* input = world.system<engine::Input>()) ApplyKeys(s, input->actions());
    // The phone keeps the camera its scenes were made with.
    if (VariblesGlobal::_Device != "mobile")
        if (engine::Camera* camera = engine::Camera::Main(world)) camera->fieldOfView = static_cast<float>(s.fieldOfView);
    // Called with the flag either way, so switching a readout off takes effect too.
    captions::Show(world, s.captions);
    fpsreadout::Show(world, s.showFps);
}

void Changed(engine::World& world) {
    State& s = The();
    ApplyToProcess(s.settings);
    ApplyToWorld(world);
    if (!s.file.empty()) settingsfile::Save(s.settings, s.file);
}

void Reset() {
    // Assigns into the same object, so references from Current() stay valid but now read defaults.
    // Worlds already set up keep what they were given.
    The() = State{};
    ApplyToProcess(The().settings);
}

}  // namespace game::playersettings
