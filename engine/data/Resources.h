#pragma once
// Templates by resource path: "UI/infobox" is content/templates/UI/infobox.json.
// Each is read and checked once, then served from memory.
#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Prefab;

class Resources {
public:
    explicit Resources(std::filesystem::path contentRoot);
    ~Resources();

    // Null when the template does not exist or is broken (the reason goes to the log,
    // once per path and load attempt). Failures are not remembered: a later call tries again.
    const Prefab* Load(std::string_view path);
    // The same without the log: the template, or why there is none.
    Result<const Prefab*> TryLoad(std::string_view path);
    bool Exists(std::string_view path) const;
    // Null for a path that could leave the templates folder ("..", absolute, odd characters).
    std::optional<std::filesystem::path> TemplateFile(std::string_view path) const;
    const std::filesystem::path& contentRoot() const { return root_; }

    // How many template files were read from disk; the cache makes repeats free.
    size_t filesRead() const { return filesRead_; }

    static bool IsSafeResourcePath(std::string_view path);

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> cache_;
    std::set<std::string, std::less<>> loading_;  // to catch a template that contains itself
    size_t filesRead_ = 0;
};

}  // namespace engine
