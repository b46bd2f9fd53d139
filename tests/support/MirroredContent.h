#pragma once
// The game's content folder mirrored file by file (links) into a fresh
// directory, so a test can replace single files with stand-ins without ever
// writing through to the game's own.
#include "engine/core/World.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>

namespace testsupport {

class MirroredContent {
public:
    MirroredContent() {
        namespace fs = std::filesystem;
        const fs::path game = fs::absolute(engine::WorldOptions::DefaultContentRoot());
        for (const auto& entry : fs::recursive_directory_iterator(game)) {
            const fs::path mirror = dir_.path() / fs::relative(entry.path(), game);
            if (entry.is_directory())
                fs::create_directories(mirror);
            else
                fs::create_symlink(entry.path(), mirror);
        }
    }
    const std::filesystem::path& path() const { return dir_.path(); }

    // Replaces a mirrored file, never writing through to the game's own.
    void Put(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::remove(dir_.path() / relative);
        dir_.Write(relative, text);
    }

private:
    TempDir dir_;
};

}  // namespace testsupport
