#pragma once
// Pictures for UI images, read once per path from the content folder and kept
// for the world's lifetime. A picture that will not load is reported once and
// drawn as a plain rectangle.
#include "engine/core/Quad2D.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class SpriteCache {
public:
    explicit SpriteCache(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}
    // Null when the file is missing or not a picture.
    const Bitmap* Get(const std::string& path);

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<Bitmap>> bitmaps_;
};

}  // namespace engine
