#include "engine/core/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Prefab.h"

#include <fstream>
#include <sstream>

namespace engine {

// A scene can answer to a second name (the consent flow opens the menu as
// "Main", every other loader writes "main") without a second copy of its file:
// scenes/aliases.txt lists "alias scene" pairs, one per line, "#" for comments.
// A file of the asked name always wins, and an alias is followed one step only.
// Names, like template paths, stay inside the scenes folder: never absolute,
// never "..", so neither a flag nor the aliases file reaches other files.
std::filesystem::path Scenes::Path(const std::string& name) const {
    if (!Resources::IsSafeResourcePath(name)) return {};
    const std::filesystem::path scenes = world_.contentRoot() / "scenes";
    std::filesystem::path direct = scenes / (name + ".json");
    std::error_code ec;
    if (std::filesystem::exists(direct, ec)) return direct;
    std::ifstream in(scenes / "aliases.txt");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string alias, scene, extra;
        if (!(words >> alias) || alias[0] == '#') continue;
        if (!(words >> scene) || (words >> extra)) {
            Log::Warning((scenes / "aliases.txt").string() + ":" + std::to_string(number) +
                         ": expected \"alias scene\"; line ignored");
            continue;
        }
        if (alias == name) {
            if (Resources::IsSafeResourcePath(scene)) return scenes / (scene + ".json");
            Log::Warning((scenes / "aliases.txt").string() + ":" + std::to_string(number) + ": " +
                         QuoteUntrusted(scene) + " is not a scene name inside the scenes folder; alias ignored");
            return direct;
        }
    }
    return direct;
}

void Scenes::FlushPending() {
    if (!pending_) return;
    const std::string name = std::move(*pending_);
    pending_.reset();
    if (auto loaded = LoadNow(name); !loaded) Log::Error(loaded.error());
}

Result<void> Scenes::LoadNow(const std::string& name) {
    if (!Resources::IsSafeResourcePath(name))
        return Error{"scene " + QuoteUntrusted(name) + ": not a scene name (a name inside the scenes folder, like \"game\")"};
    auto scene = Prefab::ParseSceneFile(Path(name), name, world_.resources());
    if (!scene) return Error{scene.error()};
    Replace(**scene, name);
    return {};
}

Result<void> Scenes::LoadFromText(const std::string& name, const std::string& json, const std::string& sourceName) {
    auto scene = Prefab::ParseSceneText(json, sourceName, name, world_.resources());
    if (!scene) return Error{scene.error()};
    Replace(**scene, name);
    return {};
}

void Scenes::Replace(const Prefab& scene, const std::string& name) {
    world_.DestroySceneObjects();
    active_ = name;
    world_.Place(BuildPrefabRoots(world_, scene));
    world_.NotifySceneLoaded(scene.settings);
}

}  // namespace engine
