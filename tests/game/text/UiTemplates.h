#pragma once
// The game's UI templates ("UI/...", "E/UI/..."), for tests that check every
// screen piece the code can create, each put alone under an empty canvas.
#include "engine/core/World.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gametest {

inline std::vector<std::string> UiTemplatePaths() {
    namespace fs = std::filesystem;
    const fs::path root = engine::WorldOptions::DefaultContentRoot() / "templates";
    std::vector<std::string> paths;
    for (const char* folder : {"UI", "E/UI"})
        for (const auto& entry : fs::directory_iterator(root / folder))
            if (entry.path().extension() == ".json") paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    return paths;
}

inline constexpr const char* kEmptyCanvasScene = R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ] } ] })";

}  // namespace gametest
