#pragma once
// Rasterised glyphs packed into shared RGBA pages (white, coverage in alpha),
// shelf by shelf; a full page is left as it is and a new one started, so
// quads already handed out stay valid.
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
    explicit GlyphAtlas(int pageSize) : pageSize_(pageSize) {}

    const AtlasGlyph& Get(FontSet& fonts, FaceId face, uint32_t glyphId, int pixelSize);
    size_t pageCount() const { return pages_.size(); }
    const Bitmap* page(size_t i) const { return i < pages_.size() ? pages_[i].get() : nullptr; }
    int pageSize() const { return pageSize_; }

private:
    AtlasGlyph Rasterise(Face& face, uint32_t glyphId, int pixelSize);
    Bitmap& NewPage();

    int pageSize_;
    std::vector<std::unique_ptr<Bitmap>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace engine::text
