#pragma once
// Turns strings in any of the game's languages into placed glyphs: splits the
// text by bidi level and script, picks a font per script from a fallback chain,
// shapes each run, breaks and aligns lines, and rasterises glyphs into shared
// atlas pages. Shaping works in font units, so one shaped text serves every
// size; it is cached by the text, and an unchanged label costs a lookup.
//
//   TextLayout layout;
//   TextEngine::Shared().Layout("Game Over", style, layout);
//   for (const GlyphQuad& g : layout.glyphs) ...   // g.page is the atlas bitmap
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One glyph as shaped, for tests and tools that check fonts and order.
struct ShapedGlyphInfo {
    uint32_t glyphId = 0;
    std::string font;        // "NotoSans", "NotoSansArabic", "NotoSansCJKsc", ...
    uint32_t cluster = 0;    // index of its first code point in the text
    bool rightToLeft = false;
};

struct TextStats {
    uint64_t shapedTexts = 0;  // texts shaped from scratch
    uint64_t cacheHits = 0;    // texts found already shaped
    uint64_t shapedRuns = 0;   // HarfBuzz calls
    size_t atlasPages = 0;
};

class TextEngine {
public:
    struct Options {
        // Searched in order for each font file; a missing file is skipped with a warning.
        std::vector<std::filesystem::path> fontDirs = DefaultFontDirs();
        int atlasPageSize = 1024;  // the largest glyph page; the first ones are smaller
    };
    // $OLDHOUSE_FONT_DIR when set, then the system's Noto and DejaVu folders.
    static std::vector<std::filesystem::path> DefaultFontDirs();

    TextEngine();
    explicit TextEngine(Options options);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The engine the UI and 3D text share (one atlas for all of them).
    static TextEngine& Shared();

    // Replaces out with the glyphs of text set in style.
    void Layout(std::string_view text, const TextStyle& style, TextLayout& out);
    // The glyphs of text as one unbroken line, left to right on screen.
    std::vector<ShapedGlyphInfo> Inspect(std::string_view text);
    // Names of the fonts opened so far: large ones open only when a glyph needs them.
    std::vector<std::string> OpenFonts() const;

    TextStats stats() const;
    const Bitmap* atlasPage(size_t index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
