// make soak: every scene under content/scenes played headless by the real
// executable with seeded random input (tools/soak/RandomInput.h) for a set game
// time, several scenes at once. A run fails on a non-zero exit or a signal, a
// sanitizer report in its output, a hang (no end long after the expected
// time), or memory growth: the peak RSS of the whole run against that of a run
// of its first quarter, which plays the very same frames (same seed, same
// input), so the difference is what the longer play added. Each failure names
// the scene, the seed and the command that replays it; the script and the log
// stay in the work folder.
#include "tools/soak/RandomInput.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kQuarantineMb = 32;

struct Options {
    std::string game, content = "content", work = "build/soak";
    std::vector<std::string> scenes;
    double seconds = 30;
    uint64_t seed = 1;
    int jobs = 4;
    double hangSeconds = 0;  // 0: from the game time
    long growthMb = 0;       // 0: no memory check
};

// Every scene file at the top of the scenes folder; the folders beside them hold parts.
std::vector<std::string> AllScenes(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each scene's own seed, from the run's seed and the scene's name, so adding a
// scene changes no other scene's play.
uint64_t SceneSeed(uint64_t seed, const std::string& scene) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : scene) h = (h ^ c) * 1099511628211ull;
    uint64_t z = seed + h + 0x9e3779b97f4a7c15ull;  // splitmix64's finaliser
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

struct Run {
    std::string scene, device, mode, script, log;
    uint64_t seed = 0;
    long frames = 0;
    // what happened
    pid_t pid = -1;
    Clock::time_point started;
    double wallSeconds = 0;
    int status = 0;
    bool hung = false;
    long peakKb = 0;

    std::vector<std::string> Argv(const std::string& game, const std::string& content) const {
        return {game,     "--headless", "--content", content, "--scene", scene, "--seed", std::to_string(seed),
                "--device", device,     "--mode",    mode,    "--frames", std::to_string(frames), "--script", script};
    }
};

std::string Quoted(const std::string& s) {
    if (s.find_first_of(" '\"\\$`") == std::string::npos) return s;
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string CommandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const auto& a : argv) line += (line.empty() ? "" : " ") + Quoted(a);
    return line;
}

// The child's environment: ours, with sanitizer options where none are set, a
// config folder of its own, and an xdg-open that opens nothing, so a random
// click on a web link starts no browser. When memory is judged, the address
// sanitizer's quarantine (freed blocks it holds back to catch a use after free,
// 256 MB by default) is capped, or every scene change would read as growth
// until it fills.
std::vector<std::string> ChildEnvironment(const fs::path& work, bool judgeMemory) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    env.try_emplace("ASAN_OPTIONS", "detect_leaks=1");
    if (judgeMemory) env["ASAN_OPTIONS"] += ":quarantine_size_mb=" + std::to_string(kQuarantineMb);
    env.try_emplace("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1");
    const fs::path bin = work / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    env["PATH"] = bin.string() + (env.count("PATH") ? ":" + env["PATH"] : "");
    env["XDG_CONFIG_HOME"] = (work / "config").string();
    std::vector<std::string> out;
    for (const auto& [k, v] : env) out.push_back(k + "=" + v);
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

bool Start(Run& run, const Options& o, std::vector<std::string>& env) {
    auto argv = run.Argv(o.game, o.content);
    auto args = Pointers(argv);
    auto envp = Pointers(env);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const int error = posix_spawn(&run.pid, o.game.c_str(), &files, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        std::fprintf(stderr, "soak: cannot start %s: %s\n", o.game.c_str(), std::strerror(error));
        return false;
    }
    run.started = Clock::now();
    return true;
}

// Runs everything, `jobs` at a time; a run past its wall-clock limit is killed as hung.
bool RunAll(std::vector<Run>& runs, const Options& o, double limitSeconds) {
    auto env = ChildEnvironment(o.work, o.growthMb > 0);
    std::vector<Run*> running;
    size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && int(running.size()) < o.jobs) {
            if (!Start(runs[next], o, env)) return false;
            running.push_back(&runs[next++]);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (auto it = running.begin(); it != running.end();) {
            Run& r = **it;
            r.wallSeconds = std::chrono::duration<double>(Clock::now() - r.started).count();
            int status = 0;
            rusage usage{};
            pid_t done = wait4(r.pid, &status, WNOHANG, &usage);
            if (done == 0 && r.wallSeconds > limitSeconds) {
                kill(r.pid, SIGKILL);
                r.hung = true;
                done = wait4(r.pid, &status, 0, &usage);
            }
            if (done == r.pid) {
                r.status = status;
                r.peakKb = usage.ru_maxrss;
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    return true;
}

// The first line of a sanitizer's report in the run's output, if there is one.
std::optional<std::string> SanitizerReport(const std::string& log) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("Sanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos)
            return line.substr(0, 300);
    return std::nullopt;
}

std::string LastLine(const std::string& log) {
    std::ifstream in(log);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = line;
    return last.empty() ? "(no output)" : last.substr(0, 300);
}

// What went wrong with one run, or nothing.
std::optional<std::string> Fault(const Run& r, double limitSeconds) {
    if (r.hung) return "no end after " + std::to_string(int(limitSeconds)) + " s (hung)";
    if (auto report = SanitizerReport(r.log)) return "sanitizer report: " + *report;
    if (WIFSIGNALED(r.status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(r.status)) + " (" + strsignal(WTERMSIG(r.status)) +
               "); last line: " + LastLine(r.log);
    if (WEXITSTATUS(r.status) != 0)
        return "exit status " + std::to_string(WEXITSTATUS(r.status)) + "; last line: " + LastLine(r.log);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"soak: seeded random input into every scene, headless, for a set game time each"};
    app.add_option("--game", o.game, "The oldhouse executable to run")->required();
    app.add_option("--content", o.content, "Content folder (default: content)");
    app.add_option("--work", o.work, "Folder for the scripts and logs (default: build/soak)");
    app.add_option("--scene", o.scenes, "A scene to play (repeatable; default: every scene)");
    app.add_option("--seconds", o.seconds, "Game time per scene (default 30)")->check(CLI::Range(0.1, 1e6));
    app.add_option("--seed", o.seed, "Seed of the input and the game (default 1)");
    app.add_option("--jobs", o.jobs, "Runs at once (default 4)")->check(CLI::Range(1, 256));
    app.add_option("--hang-seconds", o.hangSeconds, "Wall-clock limit per run (default: a minute plus the game time; headless runs "
                   "play many times faster than real time, even under the sanitizers)");
    app.add_option("--growth-mb", o.growthMb,
                   "Fail a scene whose peak RSS over the whole run exceeds that of its first quarter by more than this "
                   "(default 0: no memory check)");
    CLI11_PARSE(app, argc, argv);

    if (o.scenes.empty()) o.scenes = AllScenes(fs::path(o.content) / "scenes");
    if (o.scenes.empty()) {
        std::fprintf(stderr, "soak: no scenes in %s/scenes\n", o.content.c_str());
        return 2;
    }
    const fs::path work = fs::path(o.work) / ("seed-" + std::to_string(o.seed));
    fs::create_directories(work);
    const double limit = o.hangSeconds > 0 ? o.hangSeconds : 60 + o.seconds;
    const long frames = std::max(1L, long(o.seconds * 60));

    constexpr const char* kModes[] = {"ghost", "easy", "classic", "hard"};
    std::vector<Run> runs;
    for (const auto& scene : o.scenes) {
        Run r;
        r.scene = scene;
        r.seed = SceneSeed(o.seed, scene);
        r.device = (r.seed >> 7) & 1 ? "mobile" : "desktop";
        r.mode = kModes[(r.seed >> 9) & 3];
        r.frames = frames;
        r.script = (work / (scene + ".txt")).string();
        r.log = (work / (scene + ".log")).string();
        std::ofstream(r.script) << soak::RandomInputScript(r.seed, o.seconds);
        runs.push_back(r);
        if (o.growthMb > 0) {  // the same play, its first quarter
            r.frames = std::max(1L, frames / 4);
            r.log = (work / (scene + ".quarter.log")).string();
            runs.push_back(r);
        }
    }
    const auto began = Clock::now();
    if (!RunAll(runs, o, limit)) return 2;

    int failures = 0;
    const size_t step = o.growthMb > 0 ? 2 : 1;
    for (size_t i = 0; i < runs.size(); i += step) {
        const Run& r = runs[i];
        std::optional<std::string> fault = Fault(r, limit);
        std::string memory = ", peak RSS " + std::to_string(r.peakKb / 1024) + " MB";
        if (step == 2) {
            const Run& quarter = runs[i + 1];
            if (auto f = Fault(quarter, limit); f && !fault) fault = "its first quarter: " + *f;
            const long growth = (r.peakKb - quarter.peakKb) / 1024;
            memory += " (" + std::to_string(quarter.peakKb / 1024) + " MB after a quarter)";
            if (!fault && growth > o.growthMb)
                fault = "memory grew " + std::to_string(growth) + " MB from the first quarter to the end (limit " +
                        std::to_string(o.growthMb) + " MB)";
        }
        if (fault) {
            ++failures;
            const std::vector<std::string> again = {argv[0], "--game", o.game, "--content", o.content, "--scene", r.scene,
                                                    "--seed", std::to_string(o.seed), "--seconds", Number(o.seconds),
                                                    "--growth-mb", std::to_string(o.growthMb)};
            std::printf("soak: FAIL %s (seed %llu, run seed %llu): %s\n  replay: %s\n  log: %s\n  soak again: %s\n",
                        r.scene.c_str(), static_cast<unsigned long long>(r.seed), static_cast<unsigned long long>(o.seed),
                        fault->c_str(), CommandLine(r.Argv(o.game, o.content)).c_str(), r.log.c_str(),
                        CommandLine(again).c_str());
        } else {
            std::printf("soak: ok %s (%s, %s): %.0f s of play in %.1f s%s\n", r.scene.c_str(), r.device.c_str(),
                        r.mode.c_str(), r.frames / 60.0, r.wallSeconds, memory.c_str());
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("soak: %zu scenes, %.1f min of game time each %.0f s, seed %llu, %.0f s: %s\n", o.scenes.size(),
                o.scenes.size() * o.seconds / 60, o.seconds, static_cast<unsigned long long>(o.seed), wall,
                failures ? (std::to_string(failures) + " failed").c_str() : "no fault");
    std::fflush(stdout);
    return failures ? 1 : 0;
}
