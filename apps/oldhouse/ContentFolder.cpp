/*
 * Settles on one content folder. A folder named by argument or environment is returned untested;
 * only the built-in candidates are probed on disk, and the first match wins.
 */
#include "ContentFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace oldhouse {

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    // Linux links this path to the running binary. If the link can't be read, the empty result
    // makes FindContent skip both executable-relative places.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

bool HasScenes(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder / "scenes", ec);
}

}  // namespace

std::optional<std::filesystem::path> FindContent(const std::string& given, std::string& looked) {
    if (!given.empty()) return std::filesystem::path(given);  // the flag's folder is checked where it is read
    if (const char* env = std::getenv("OLDHOUSE_CONTENT"); env && *env) return std::filesystem::path(env);
    std::vector<std::filesystem::path> places;
    if (const std::filesystem::path exe = ExecutableFolder(); !exe.empty()) {
        places.push_back(exe / "content");
        // Resolved as text alone: /opt/bin gives /opt/share/oldhouse/content.
        places.push_back((exe / ".." / "share" / "oldhouse" / "content").lexically_normal());
    }
#ifdef OLDHOUSE_INSTALLED_CONTENT
    places.emplace_back(OLDHOUSE_INSTALLED_CONTENT);
#endif
    // Cleared only here, so the early returns above leave the caller's string as it was.
    looked.clear();
    for (const auto& place : places) {
        if (HasScenes(place)) return place;
        looked += (looked.empty() ? "" : ", ") + place.string();
    }
    return std::nullopt;
}

}  // namespace oldhouse
