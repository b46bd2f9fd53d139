/*
 * Decodes PNG files into RGBA bitmaps and hands out plain pointers to them. Each path gets one map
 * entry, whether it loaded or not, so the disk is read and a failure logged at most once per path.
 */
#include "engine/ui/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/data/ContentLimits.h"
#include "engine/data/Resources.h"

// Private to this file, so another user of stb_image elsewhere cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace engine {

const Bitmap* SpriteCache::Get(const std::string& path) {
    auto it = bitmaps_.find(path);
    // The map owns each bitmap through a unique_ptr, so pointers given out earlier survive a
    // rehash.
    if (it != bitmaps_.end()) return it->second.get();
    if (!Resources::IsSafeResourcePath(path)) {
        // A picture named in data stays inside the content folder.
        Log::Warning("UI: picture " + QuoteUntrusted(path) + " is not a path inside content/; drawing a plain rectangle");
        return bitmaps_.emplace(path, nullptr).first->second.get();
    }
    // The path check has to come before this join, because an absolute path on the right of /
    // would replace root_ altogether.
    const std::filesystem::path file = root_ / path;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<Bitmap> bitmap;
    // stbi_info reads only the header, so an oversized picture is turned down before its pixels
    // are decoded. If the header cannot be read, the load below fails in turn and supplies the
    // reason.
    if (stbi_info(file.c_str(), &w, &h, &channels) && (w > limits::kPictureSide || h > limits::kPictureSide)) {
        Log::Warning("UI: picture " + QuoteUntrusted(path) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels, more than " + std::to_string(limits::kPictureSide) + " along a side; drawing a plain rectangle");
    } else if (stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
        bitmap = std::make_unique<Bitmap>();
        bitmap->width = w;
        bitmap->height = h;
        // Four channels were requested, so each pixel takes 4 bytes whatever the file holds; the
        // cast makes the product size_t.
        bitmap->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
        bitmap->version = 1;
        stbi_image_free(pixels);
    } else {
        Log::Warning("UI: picture " + QuoteUntrusted(path) + " could not be loaded from " + file.string() + " (" +
                     stbi_failure_reason() + "); drawing a plain rectangle");
    }
    return bitmaps_.emplace(path, std::move(bitmap)).first->second.get();
}

}  // namespace engine
