/*
 * Caches rasterised glyphs by face, size and glyph id, and packs their coverage into growing
 * square pages. Get looks the key up and calls Rasterise only on a miss; Rasterise places the
 * bitmap at the shelf cursor of the last page, and NewPage resets that cursor when it appends a
 * page. Pages are held by pointer, so adding one does not move those that glyphs already refer to.
 */
#include "engine/text/internal/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::text {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of bilinear sampling
constexpr int kFirstPage = 256;
}

const AtlasGlyph& GlyphAtlas::Get(FontSet& fonts, FaceId face, uint32_t glyphId, int pixelSize) {
    // The face takes the top byte, the size bits 32 to 47 and the glyph id the low 32 bits, so the
    // parts cannot overlap.
    const uint64_t key = (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) |
                         glyphId;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Face* f = fonts.Get(face);
    // Empty results are stored too, so a glyph that failed is not tried again. References into an
    // unordered_map survive later insertions.
    return glyphs_.emplace(key, f ? Rasterise(*f, glyphId, pixelSize) : AtlasGlyph{}).first->second;
}

Bitmap& GlyphAtlas::NewPage(int fits) {
    // With a largest page of 1024 the sides run 256, 512, 1024, 1024; a big glyph may skip steps.
    int size = pages_.empty() ? std::min(kFirstPage, largestPage_) : std::min(pages_.back()->width * 2, largestPage_);
    while (size < fits && size < largestPage_) size = std::min(size * 2, largestPage_);
    auto page = std::make_unique<Bitmap>();
    page->width = page->height = size;
    page->rgba.resize(static_cast<size_t>(size) * size * 4, 0);
    for (size_t i = 0; i < page->rgba.size(); i += 4) page->rgba[i] = page->rgba[i + 1] = page->rgba[i + 2] = 255;
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    return *pages_.back();
}

AtlasGlyph GlyphAtlas::Rasterise(Face& face, uint32_t glyphId, int pixelSize) {
    // The size is state on the shared FreeType face, so it is set only when it changes, and
    // recorded only once FreeType accepts it.
    if (face.ftPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return {};
        face.ftPixelSize = pixelSize;
    }
    if (FT_Load_Glyph(face.ft, glyphId, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    const FT_GlyphSlot slot = face.ft->glyph;
    const FT_Bitmap& src = slot->bitmap;
    AtlasGlyph g;
    g.width = static_cast<int>(src.width);
    g.height = static_cast<int>(src.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // A space has no bitmap: it keeps a null page and uses no room.
    if (g.width == 0 || g.height == 0) return g;
    const int side = std::max(g.width, g.height) + 2 * kPadding;
    if (side > largestPage_) {
        Log::WarningOnce("text: glyph too large", "text: a glyph at " + std::to_string(pixelSize) +
                                                      " px does not fit an atlas page and is left out");
        return {};
    }

    if (pages_.empty() || side > pages_.back()->width) NewPage(side);
    const int pageSize = pages_.back()->width;
    if (shelfX_ + g.width + kPadding > pageSize) {  // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The shelf cursor returns to the corner of the new page, where the glyph fits because the
    // page is at least `side` wide.
    if (shelfY_ + g.height + kPadding > pageSize) NewPage(side);
    Bitmap& page = *pages_.back();
    g.x = shelfX_ + kPadding;
    g.y = shelfY_ + kPadding;
    // A 10 pixel glyph at x = 1 moves the cursor to 11, so the next starts at 12 and column 11
    // stays empty.
    shelfX_ = g.x + g.width;
    shelfHeight_ = std::max(shelfHeight_, g.height + kPadding);

    for (int row = 0; row < g.height; ++row) {
        // Rows are stepped by pitch, which can differ from the width when FreeType pads them.
        const uint8_t* in = src.buffer + static_cast<ptrdiff_t>(row) * src.pitch;
        uint8_t* out = page.rgba.data() + (static_cast<size_t>(g.y + row) * page.width + g.x) * 4;
        for (int col = 0; col < g.width; ++col) out[col * 4 + 3] = in[col];
    }
    ++page.version;
    g.page = &page;
    return g;
}

}  // namespace engine::text
