#pragma once
// A content folder of its own for tests that leave for the main menu: a "main"
// scene to arrive in and stand-ins for the loading overlays and the click
// sound, so a test sees exactly when the scene changes and what was put up.
#include "tests/support/TempDir.h"

#include "engine/testing/Harness.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

class MenuRoot {
public:
    MenuRoot() {
        dir.Write("scenes/main.json", R"({"objects":[{"name":"MenuBackdrop"}]})");
        for (const char* path : {"UI/PanelLoad", "E/UI/CanvasLoading", "E/Sounds/UI/click"})
            dir.Write(std::string("templates/") + path + ".json", R"({"name":"Stand-in"})");
    }
    // Brings a template of the real content along, as it ships.
    void CopyTemplate(const std::string& path) const {
        std::ifstream in(std::filesystem::path(OLDHOUSE_CONTENT_DIR) / "templates" / (path + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        dir.Write("templates/" + path + ".json", text.str());
    }
    engine::HarnessOptions options() const {
        engine::HarnessOptions o;
        o.contentRoot = dir.path();
        return o;
    }

    TempDir dir;
};

}  // namespace testsupport
