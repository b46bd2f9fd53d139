// content_lint CONTENT_DIR
// Reads every scene and template under the content folder the way the game
// does and prints one line per file that would not load (a template another
// file names but that does not exist counts against the file naming it).
// Exits 1 when anything is wrong, 0 when all is well.
#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_lint CONTENT_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    if (!fs::is_directory(root / "scenes") && !fs::is_directory(root / "templates")) {
        std::fprintf(stderr, "content_lint: %s has neither scenes/ nor templates/\n", root.c_str());
        return 2;
    }
    engine::Resources resources(root);
    int problems = 0, files = 0;
    std::set<std::string> reported;
    auto report = [&](const std::string& line) {
        if (reported.insert(line).second) {
            std::printf("%s\n", line.c_str());
            ++problems;
        }
    };

    if (fs::is_directory(root / "templates")) {
        for (auto& entry : fs::recursive_directory_iterator(root / "templates")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            ++files;
            std::string path = fs::relative(entry.path(), root / "templates").replace_extension().generic_string();
            std::string error;
            if (!resources.Load(path, error)) report(error);
        }
    }
    if (fs::is_directory(root / "scenes")) {
        for (auto& entry : fs::directory_iterator(root / "scenes")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            ++files;
            auto parsed = engine::Prefab::ParseSceneFile(entry.path(), entry.path().stem().string(), resources);
            if (!parsed.prefab) report(parsed.error);
        }
    }
    std::printf("content_lint: %d file(s), %d problem(s)\n", files, problems);
    return problems == 0 ? 0 : 1;
}
