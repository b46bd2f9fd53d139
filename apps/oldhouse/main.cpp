// The game executable: a window and the real loop, or, with --headless, the
// world at fixed 1/60 s frames for scripted and scenario runs.
#include "ContentFolder.h"
#include "Control.h"
#include "Desktop.h"
#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/app/SystemLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/Simulation.h"
#include "engine/testing/Harness.h"
#include "game/ads/IcoPresent.h"
#include "game/core/GameConfig.h"
#include "game/core/Install.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PlayerSettings.h"
#include "game/text/LangFiles.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

// The scene a fresh start opens, like the phone build.
constexpr const char* kFirstScene = "Policy";
// Played while the first scene is not built yet: the main menu.
constexpr const char* kStandInScene = "Main";
constexpr int kBadInput = 2;

struct Options {
    bool headless = false;
    std::string scene;
    int frames = -1;
    std::string seed;  // checked by hand: the flag parser wraps -1 and clamps what is past 64 bits
    std::string dump;
    std::string lang;
    std::string device = "desktop";
    std::string content;
    std::string logLevel = "info";
    std::string script;
    std::string record;
    bool control = false;
    oldhouse::DesktopOptions desktop;
    std::string vsync;    // empty: the saved setting (on by default)
    std::string consent = "ask";
    std::string ads = "fill";
    std::string mode;     // empty: as a fresh start has it (ghost until the mode screen is passed)
    std::string network;  // empty: probe when playing, "online" for headless and screenshot runs
    std::string profile;  // empty: "saved" when playing, "none" for headless and screenshot runs
    std::string escape;   // empty: as a fresh start has it (the car, the boat)
    std::string nightmare;  // empty: ordinary play; else the chapter the Nightmare picker stored
    int lives = 0;        // 0: as a fresh start has them
};

// The player's own files in the preferences directory: the desktop settings and
// the consent library's answer. Runs that must repeat leave them alone.
void OpenPlayerProfile(const Options& o) {
    const std::filesystem::path directory = engine::Preferences::DefaultDirectory();
    engine::consent::ConsentInformation::KeepStateIn(directory / "consent");
    if (o.device != "mobile") game::playersettings::Open(game::settingsfile::DefaultFile());
}

// There is no ad network or consent service on a desktop: the simulated ones
// stand in for them, and these two switches say how they answer.
void ConfigurePlatformStandIns(const Options& o) {
    auto& sim = engine::platform::Simulation::Current();
    sim.consent.required = o.consent == "ask";
    const bool fill = o.ads == "fill";
    for (auto* network : {&sim.admob, &sim.yandex})
        for (auto* kind : {&network->banner, &network->interstitial, &network->rewarded}) kind->fill = fill;
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "oldhouse: %s\n", engine::EscapeUntrusted(line, 2000).c_str());
    return kBadInput;
}

// A seed is a whole number from 0 to 2^64-1, written in decimal, and nothing else.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;  // a name too long or a loop of links reads as absent, never throws
    return std::filesystem::is_regular_file(path, ec);
}

// The snapshot with each object's world rotation (Euler degrees) beside its
// position, for tools that aim the view. Only the dump carries it: the state
// hash reads the snapshot alone, so recorded hashes stay valid.
nlohmann::json DumpDocument(engine::Harness& h) {
    nlohmann::json doc = h.Snapshot();
    auto& objects = doc["objects"];
    size_t i = 0;
    for (engine::GameObject* go : h.world().objects()) {
        if (i == objects.size()) break;
        const engine::Vec3 r = go->transform().eulerAngles();
        objects[i++]["rotation"] = {r.x, r.y, r.z};
    }
    return doc;
}

bool WriteDump(const std::string& path, engine::Harness& h) {
    // Whole or nothing: a half-written dump would mislead the tool reading it.
    const std::string tmp = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        out << DumpDocument(h).dump(2) << "\n";
        written = static_cast<bool>(out.flush());
    }
    if (written && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    std::remove(tmp.c_str());  // nothing half-made stays behind
    return false;
}

// The start a recording needs to repeat: everything that shapes the run but the input.
std::string ReplayCommand(const Options& o, uint64_t seed, const std::string& network) {
    std::string c = "oldhouse --seed " + std::to_string(seed) + " --device " + o.device + " --consent " + o.consent +
                    " --ads " + o.ads + " --network " + network;
    if (!o.scene.empty()) c += " --scene " + o.scene;
    if (!o.mode.empty()) c += " --mode " + o.mode;
    if (!o.nightmare.empty()) c += " --nightmare " + o.nightmare;
    if (o.lives > 0) c += " --lives " + std::to_string(o.lives);
    if (!o.lang.empty()) c += " --lang " + o.lang;
    if (!o.content.empty()) c += " --content " + o.content;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"oldhouse: escape the old couple's house"};
    app.set_version_flag("--version", std::string(engine::Application::version()));
    app.add_flag("--headless", o.headless, "Run without a window at fixed 1/60 s frames");
    app.add_option("--scene", o.scene, std::string("Start in this scene (default: ") + kFirstScene + ")");
    app.add_option("--frames", o.frames, "Frames to run headless, then exit (default 600)")->check(CLI::Range(0, 100000000));
    app.add_option("--seed", o.seed, "Seed of the random source (default: from the clock)");
    app.add_option("--dump", o.dump, "At the end, write the scene, the shared records and every object as JSON");
    app.add_option("--lang", o.lang, "Act as if the device language were this (English, Russian, German, ...)");
    app.add_option("--device", o.device, "Device kind: mobile (touch HUD) or desktop")->check(CLI::IsMember({"mobile", "desktop"}));
    app.add_option("--script", o.script, "Play this input script (see docs/scripted-input.md)");
    auto* control = app.add_flag("--control", o.control, "Headless, driven line by line from standard input (step, input, find, dump, quit; see apps/oldhouse/Control.h); a --script plays first");
    control->excludes("--frames");
    app.add_option("--record", o.record, "Write what the player does as an input script that replays this run (same seed and start)");
    app.add_option("--content", o.content, "Content folder (default: the one beside the executable, or the install's share/oldhouse/content)");
    app.add_flag("--fullscreen", o.desktop.fullscreen, "Start fullscreen (F11 toggles)");
    app.add_option("--vsync", o.vsync, "Vertical sync: on or off (default: the saved setting, on)")->check(CLI::IsMember({"on", "off"}));
    app.add_option("--render-scale", o.desktop.renderScale, "Draw the world at this share of the window, 0.5 to 1, the UI at full size (default: the saved setting, 1)")
        ->check(CLI::Range(0.5, 1.0));
    auto* shot = app.add_option("--screenshot", o.desktop.screenshot, "Run windowed at fixed 1/60 s frames, save the picture as PNG and exit");
    app.add_option("--after", o.desktop.after, "With --screenshot: seconds of game time before the picture (default 0: the first frame)")
        ->check(CLI::Range(0.0, 3600.0))->needs(shot);
    shot->excludes("--headless");
    shot->excludes(control);
    app.add_option("--consent", o.consent, "The consent service: ask (its form is shown until answered) or granted (no form)")
        ->check(CLI::IsMember({"ask", "granted"}));
    app.add_option("--ads", o.ads, "The ad networks: fill (every request gets an ad) or no-fill (none ever comes)")
        ->check(CLI::IsMember({"fill", "no-fill"}));
    app.add_option("--mode", o.mode, "Difficulty, as the mode screen sets it: ghost, classic, hard or easy (for a start straight into a chapter)")
        ->check(CLI::IsMember({"ghost", "classic", "hard", "easy"}));
    app.add_option("--escape", o.escape, "How the chapter was left, as its escape routes record it, for a start straight into its finale: "
                                         "car or door (chapter 1, \"final\"), boat or bridge (chapter 2, \"final2\")")
        ->check(CLI::IsMember({"car", "door", "boat", "bridge"}));
    app.add_option("--nightmare", o.nightmare, "Nightmare play of this chapter (game, game2 or game3), as the Nightmare picker sets it: "
                                               "for a start straight into \"NightmareStart\" or the chapter")
        ->check(CLI::IsMember({"game", "game2", "game3"}));
    app.add_option("--lives", o.lives, "Lives of the bot chapters, for a start straight into one (default: as a fresh start has them)")
        ->check(CLI::Range(1, 99999));
    app.add_option("--network", o.network, "Whether the device is online: probe (ask the network), online or offline "
                                           "(default: probe when playing, online for headless and screenshot runs)")
        ->check(CLI::IsMember({"probe", "online", "offline"}));
    app.add_option("--profile", o.profile, "The player's saved settings and consent answer: saved (read and write them) or none "
                                           "(defaults, nothing written; default: saved when playing, none for headless and screenshot runs)")
        ->check(CLI::IsMember({"saved", "none"}));
    app.add_option("--log", o.logLevel, "Log level: debug, info, warning, error")->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : kBadInput;
    }

    if (o.control) o.headless = true;
    if (!o.headless)
        if (auto none = oldhouse::NoDisplayReason()) return Fail(*none);
    engine::Log::SetLevel(o.logLevel == "debug"     ? engine::LogLevel::Debug
                          : o.logLevel == "warning" ? engine::LogLevel::Warning
                          : o.logLevel == "error"   ? engine::LogLevel::Error
                                                    : engine::LogLevel::Info);
    if (!o.lang.empty()) {
        if (!engine::IsKnownLanguageName(o.lang)) return Fail("--lang: unknown language \"" + o.lang + "\" (try English, Russian, German, ChineseSimplified, ...)");
        engine::Application::OverrideSystemLanguage(o.lang);
    }
    game::VariblesGlobal::_Device = o.device;
    ConfigurePlatformStandIns(o);
    if (!o.mode.empty())
        game::VariblesGlobal::GameMode = o.mode == "ghost" ? 0 : o.mode == "classic" ? 1 : o.mode == "hard" ? 2 : 3;
    if (o.escape == "car" || o.escape == "door") game::VariblesGlobal::game1_Final = o.escape == "door" ? 1 : 0;
    if (o.escape == "boat" || o.escape == "bridge") game::VariblesGlobal::game2_Final = o.escape == "bridge" ? 1 : 0;
    if (!o.nightmare.empty()) {
        game::VariblesGlobal::GameModeNightmare = 1;
        game::VariblesGlobal::LoadScene = o.nightmare;
    }
    if (o.lives > 0) game::VariblesGlobal::_Lifes = o.lives;
    // Runs that must repeat (headless, screenshots, recordings) never ask the real network, and
    // play with the default settings rather than this player's, so they repeat anywhere.
    const bool repeatable = o.headless || !o.desktop.screenshot.empty() || !o.record.empty();
    const std::string network = !o.network.empty() ? o.network : repeatable ? "online" : "probe";
    if ((o.profile.empty() ? (repeatable ? "none" : "saved") : o.profile) == "saved") OpenPlayerProfile(o);
    if (network != "probe") game::IcoPresent::probe = [online = network == "online"](const std::string&) { return online; };

    // Declared before the world it feeds, so it outlives it.
    engine::ScriptPlayer script;
    std::optional<uint64_t> seed;
    if (!o.seed.empty() && !(seed = ParseSeed(o.seed)))
        return Fail("--seed: expected a whole number from 0 to 18446744073709551615, got " + engine::QuoteUntrusted(o.seed));
    if (!o.script.empty())
        if (auto loaded = script.LoadScript(o.script); !loaded) return Fail(loaded.error());

    std::string looked;
    const auto content = oldhouse::FindContent(o.content, looked);
    if (!content) return Fail("no content folder found (looked in " + looked + "); name one with --content DIR");
    engine::HarnessOptions ho;
    ho.seed = seed ? *seed : engine::Random::ClockSeed();
    ho.contentRoot = *content;
    ho.recordTemplates = false;  // nothing in the game reads it; a long headless or controlled run would only grow it
    game::LangFiles::SetContentRoot(*content);
    game::GameConfig::Load(ho.contentRoot);  // each problem is one line; the game goes on without that feature
    engine::Harness run(ho);
    game::Install(run.world());
    auto& input = *run.world().system<engine::Input>();
    input.SetMobileDevice(o.device == "mobile");
    if (!o.script.empty() || o.control) input.AddFeeder(&script);
    engine::InputRecorder recorder;
    if (!o.record.empty()) {
        if (auto opened = recorder.Open(o.record, ReplayCommand(o, ho.seed, network)); !opened) return Fail(opened.error());
        input.SetRecorder(&recorder);
        o.desktop.fixedFrames = true;
    }

    std::string scene = o.scene.empty() ? kFirstScene : o.scene;
    if (o.scene.empty() && !IsFile(run.world().scenes().Path(scene))) {
        std::fprintf(stderr, "oldhouse: the first scene \"%s\" is not built yet; starting \"%s\"\n", kFirstScene, kStandInScene);
        scene = kStandInScene;
    }
    if (!engine::Resources::IsSafeResourcePath(scene))
        return Fail("--scene: " + engine::QuoteUntrusted(scene) + " is not a scene name (a name inside content/scenes, like \"game\")");
    if (!IsFile(run.world().scenes().Path(scene)))
        return Fail("unknown scene " + engine::QuoteUntrusted(scene) + " (no file " +
                    engine::QuoteUntrusted(run.world().scenes().Path(scene).string(), 200) + ")");
    if (auto loaded = run.LoadScene(scene); !loaded) return Fail(loaded.error());

    if (!o.headless) {
        if (!o.vsync.empty()) engine::Application::vSyncCount = o.vsync == "on" ? 1 : 0;  // the flag wins over the saved setting
        const int status = oldhouse::Desktop(run.world(), o.desktop).Run();
        if (status != 0) return status;
    } else if (o.control) {
        oldhouse::RunControlled(run, script, DumpDocument, std::cin, std::cout);
    } else {
        run.Step(o.frames < 0 ? 600 : o.frames);
    }

    if (recorder.isOpen()) recorder.Close(run.world().time().frameCount);
    std::printf("%s\n", run.SummaryLine().c_str());
    if (!o.dump.empty() && !WriteDump(o.dump, run)) return Fail("--dump: cannot write " + o.dump);
    return 0;
}
