#pragma once
// Rasterised glyphs packed into shared RGBA pages (white, coverage in alpha),
// shelf by shelf; a full page is left as it is and a new one started, so
// quads already handed out stay valid. Pages start small and double up to the
// largest size: a menu's few words fill a quarter-megabyte page, where one
// page of the largest size would cost every start 4 MB written through.
#include "engine/core/Quad2D.h"
#include "engine/text/internal/FontSet.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::text {

struct AtlasGlyph {
    const Bitmap* page = nullptr;  // null: nothing to draw (a space, or too large)
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the page, from its top-left
    int left = 0, top = 0;                    // bitmap offset from the pen, y up
};

class GlyphAtlas {
public:
    // largestPage: the side of the biggest page, in pixels.
    explicit GlyphAtlas(int largestPage) : largestPage_(largestPage) {}

    const AtlasGlyph& Get(FontSet& fonts, FaceId face, uint32_t glyphId, int pixelSize);
    size_t pageCount() const { return pages_.size(); }
    const Bitmap* page(size_t i) const { return i < pages_.size() ? pages_[i].get() : nullptr; }

private:
    AtlasGlyph Rasterise(Face& face, uint32_t glyphId, int pixelSize);
    // A page twice the last one's side (up to the largest) and at least `fits` wide.
    Bitmap& NewPage(int fits);

    int largestPage_;
    std::vector<std::unique_ptr<Bitmap>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace engine::text
