// make fuzz: the readers of everything a player's machine or a modder hands the
// game (scenes, templates, input scripts, preferences, text tables, sounds) fed
// seeded mutants of real files, for as long as asked. A crash, a sanitizer
// report or an escaped exception ends the run; the same seed makes the same
// inputs, so a run again with --keep leaves the one that did it in the work
// folder. A clean run prints how many inputs each reader took.
#include "engine/app/Preferences.h"
#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/input/InputScript.h"
#include "game/frontend/DesktopSettings.h"
#include "game/text/LangFiles.h"
#include "tools/fuzz/Mutator.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Corpus(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> seeds;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension) files.push_back(it->path());
    std::sort(files.begin(), files.end());  // the same order everywhere, so a seed repeats
    for (const auto& f : files) seeds.push_back(ReadAll(f));
    return seeds;
}

// A one-second 16-bit mono WAV, for when the sounds are not synthesised yet.
std::string SmallWav() {
    const auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    const auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data(200, '\x10');
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
           u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

struct Target {
    std::vector<std::string> seeds;
    std::function<void(const std::string&)> feed;
};

}  // namespace

int main(int argc, char** argv) {
    std::string content = "content", scripts, work = "build/fuzz", only;
    bool keep = false;
    uint64_t runs = 1000, seed = 1;
    CLI::App app{"fuzz: mutated inputs into every reader of outside data"};
    app.add_option("--content", content, "Content folder the seeds come from (default: content)");
    app.add_option("--scripts", scripts, "Folder of input scripts (*.txt) to seed the script reader");
    app.add_option("--work", work, "Folder for the files the file readers read (default: build/fuzz)");
    app.add_option("--runs", runs, "Inputs per reader (default 1000)");
    app.add_option("--seed", seed, "Seed of the mutations (default 1)");
    app.add_flag("--keep", keep, "Write each input to WORK/last-READER before reading it, to catch the one that crashes");
    app.add_option("--only", only, "One reader: scene, template, script, preferences, texts, wav");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetLevel(engine::LogLevel::Off);  // every mutant is meant to be refused; only crashes count
    fs::create_directories(work);
    const fs::path root = content;
    engine::Resources resources(root);
    const fs::path sceneFile = root / "scenes" / "fuzz-mutant.json";  // parts resolve beside the real scenes
    const fs::path file = fs::path(work) / "mutant";

    std::map<std::string, Target> targets;
    targets["scene"] = {Corpus(root / "scenes", ".json"), [&](const std::string& s) {
                            (void)engine::Prefab::ParseSceneText(s, sceneFile.string(), "fuzz", resources);
                        }};
    targets["template"] = {Corpus(root / "templates", ".json"), [&](const std::string& s) {
                               WriteAll(file, s);
                               (void)engine::Prefab::ParseTemplateFile(file, "Fuzz/Mutant", resources);
                           }};
    targets["script"] = {scripts.empty() ? std::vector<std::string>{} : Corpus(scripts, ".txt"),
                         [](const std::string& s) { (void)engine::ParseInputScript(s, "mutant.txt"); }};
    targets["preferences"] = {{"# oldhouse preferences v1\n\nAdmobNPA=0\nvolume=3\n"}, [&](const std::string& s) {
                                  WriteAll(file, s);
                                  engine::Preferences prefs(file);
                                  (void)prefs.GetInt("volume", 0);
                                  (void)game::settingsfile::Load(file);
                              }};
    targets["texts"] = {Corpus(root / "lang", ".json"), [&](const std::string& s) {
                            WriteAll(file, s);
                            std::vector<std::string> problems;
                            if (auto english = game::LangFiles::ReadBase(file, problems))
                                (void)game::LangFiles::ReadOver(*english, file, problems);
                        }};
    targets["wav"] = {Corpus(root / "sounds", ".wav"), [](const std::string& s) {
                          engine::WavData out;
                          std::string error;
                          (void)engine::DecodeWav({reinterpret_cast<const uint8_t*>(s.data()), s.size()}, out, error);
                      }};
    targets["script"].seeds.push_back("# a script\n0.5 key w down\n1.0 key w up\n2 click 640 360\n");
    targets["wav"].seeds.push_back(SmallWav());

    if (!only.empty() && !targets.count(only)) {
        std::fprintf(stderr, "fuzz: no reader \"%s\"\n", only.c_str());
        return 2;
    }
    for (auto& [name, target] : targets) {
        if (!only.empty() && name != only) continue;
        fuzz::Mutator mutator(seed);
        const fs::path kept = fs::path(work) / ("last-" + name);
        for (uint64_t i = 0; i < runs; ++i) {
            const std::string input = mutator.Mutate(target.seeds[i % target.seeds.size()]);
            if (keep) WriteAll(kept, input);
            target.feed(input);
        }
        std::printf("fuzz: %s: %llu inputs from %zu seeds, no crash\n", name.c_str(),
                    static_cast<unsigned long long>(runs), target.seeds.size());
    }
    fs::remove(file);
    return 0;
}
