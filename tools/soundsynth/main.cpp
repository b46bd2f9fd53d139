// soundsynth LIST SOUNDS_DIR             writes SOUNDS_DIR/<path>.wav for every path in LIST
// soundsynth --templates LIST TEMPLATES_DIR writes TEMPLATES_DIR/<path>.json, a sound template
//                                           for each path that has none yet
//
// LIST has one sound path per line; blank lines and lines starting with # are
// skipped. The build runs the first form (the sounds are never checked in); the
// second is run by hand when the list grows, and its files are checked in.
#include "engine/audio/Wav.h"
#include "engine/data/Resources.h"
#include "tools/soundsynth/Synth.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool ReadList(const fs::path& file, std::vector<std::string>& paths) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "soundsynth: cannot read %s\n", file.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (!engine::Resources::IsSafeResourcePath(line)) {
            std::fprintf(stderr, "%s:%d: \"%s\" is not a sound path (letters, digits, _ - . and / between names)\n",
                         file.c_str(), number, line.c_str());
            return false;
        }
        paths.push_back(line);
    }
    return true;
}

// Whole or nothing, so a build running beside another never leaves half a file.
bool WriteFile(const fs::path& file, const void* data, size_t size) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size)) || !out.flush()) {
            std::fprintf(stderr, "soundsynth: cannot write %s\n", file.c_str());
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) std::fprintf(stderr, "soundsynth: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
    return !ec;
}

// { "key": value, ... } on one line, the way the hand-written templates read.
std::string OneLine(const nlohmann::ordered_json& object) {
    std::string out = "{ ";
    for (auto it = object.begin(); it != object.end(); ++it)
        out += (it == object.begin() ? "" : ", ") + nlohmann::json(it.key()).dump() + ": " + it.value().dump();
    return out + " }";
}

std::string TemplateOf(const std::string& path) {
    const bool loop = soundsynth::IsLoop(path);
    nlohmann::ordered_json source = {{"type", "AudioSource"}, {"clip", path}, {"playOnAwake", true}};
    if (loop) source["loop"] = true;
    // Interface clicks sound alike everywhere; everything else is heard where it happens.
    source["spatialBlend"] = soundsynth::IsInterface(path) ? 0 : 1;
    std::string components = "    " + OneLine(source);
    // A loop plays until whatever it is attached to goes; the rest remove themselves.
    if (!loop) components += ",\n    " + OneLine({{"type", "SoundOneShot"}});
    const std::string name = path.substr(path.rfind('/') + 1);
    return "// Made by soundsynth --templates from content/sounds/sounds.txt.\n{\n  \"name\": " +
           nlohmann::json(name).dump() + ",\n  \"components\": [\n" + components + "\n  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"soundsynth: placeholder sounds and sound templates for every listed sound path"};
    bool templates = false;
    std::string list, outDir;
    app.add_flag("--templates", templates, "Write sound templates (JSON) instead of sounds (WAV)");
    app.add_option("LIST", list, "The sound list, one path per line")->required();
    app.add_option("OUT_DIR", outDir, "Where the files go (content/sounds, or content/templates with --templates)")->required();
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> paths;
    if (!ReadList(list, paths)) return 1;
    int failed = 0, kept = 0;
    for (const std::string& path : paths) {
        if (templates) {
            // Templates are checked in and may have been tuned by hand: only new paths get one.
            const fs::path file = fs::path(outDir) / (path + ".json");
            if (std::error_code ec; fs::exists(file, ec)) {
                ++kept;
                continue;
            }
            const std::string text = TemplateOf(path);
            failed += !WriteFile(file, text.data(), text.size());
        } else {
            const soundsynth::Sound sound = soundsynth::Synthesize(path);
            const std::vector<uint8_t> wav = engine::EncodeWav(sound.sampleRate, 1, sound.samples);
            failed += !WriteFile(fs::path(outDir) / (path + ".wav"), wav.data(), wav.size());
        }
    }
    std::printf("soundsynth: %zu %s written in %s", paths.size() - static_cast<size_t>(failed + kept),
                templates ? "sound templates" : "sounds", outDir.c_str());
    std::printf(templates ? " (%d already there, kept)\n" : "\n", kept);
    return failed ? 1 : 0;
}
