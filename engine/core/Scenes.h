#pragma once
// The scene in play and how a scene is found and swapped in. A scene is named,
// not pathed: scenes/<name>.json under the content root, or the scene that name
// stands for in scenes/aliases.txt. A file is read whole before the old scene
// goes, so a bad file keeps the old one.
#include "engine/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Prefab;
class World;

class Scenes {
public:
    explicit Scenes(World& world) : world_(world) {}

    // Takes effect in the frame's scene-load phase; the last request wins.
    void Load(std::string name) { pending_ = std::move(name); }
    // At once; on an error the old scene stays.
    Result<void> LoadNow(const std::string& name);
    // From JSON text, as if it were the file sourceName.
    Result<void> LoadFromText(const std::string& name, const std::string& json,
                              const std::string& sourceName = "<inline>");
    // The scene's file; a file of the asked name wins over an alias.
    std::filesystem::path Path(const std::string& name) const;
    const std::string& activeName() const { return active_; }

    // The frame's scene-load phase: the pending load, if any (errors go to the log).
    void FlushPending();

private:
    void Replace(const Prefab& scene, const std::string& name);

    World& world_;
    std::string active_;
    std::optional<std::string> pending_;
};

}  // namespace engine
