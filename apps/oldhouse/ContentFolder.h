#pragma once
// Where the game reads its content: the folder that ships with this executable,
// wherever the build or the install was moved, never the source tree it was
// built from by accident.
#include <filesystem>
#include <optional>
#include <string>

namespace oldhouse {

// In order: --content (given), $OLDHOUSE_CONTENT, <executable's folder>/content
// (the build tree links the source content there), <executable's folder>/../share/
// oldhouse/content (an install under any prefix), then the prefix configured at
// build time. A folder counts when it has scenes/. Nothing found: `looked` lists
// the places tried.
std::optional<std::filesystem::path> FindContent(const std::string& given, std::string& looked);

}  // namespace oldhouse
