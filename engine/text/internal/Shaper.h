#pragma once
// Text as shaped glyphs: each paragraph split into runs of one bidi level, one
// script and one font, every run shaped by HarfBuzz in logical order. Sizes are
// in ems, so one shaping serves every pixel size.
#include "engine/text/internal/FontSet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct ShapedGlyph {
    uint32_t glyphId = 0;
    uint32_t cluster = 0;  // first code point of its cluster, in the paragraph
    float advance = 0.f, xOffset = 0.f, yOffset = 0.f;  // ems
};

struct ShapedRun {
    FaceId face = FaceId::Count;
    uint8_t level = 0;  // odd: right to left
    uint32_t start = 0, end = 0;  // code points of the paragraph
    std::vector<ShapedGlyph> glyphs;  // as HarfBuzz returns them: left to right on screen
};

struct ShapedParagraph {
    std::u32string chars;
    uint32_t firstChar = 0;        // index of chars[0] in the whole text
    std::vector<float> advances;   // ems per code point, for line breaking
    std::vector<ShapedRun> runs;   // logical order
};

struct ShapedText {
    std::vector<ShapedParagraph> paragraphs;  // split at line feeds
};

class Shaper {
public:
    explicit Shaper(FontSet& fonts);
    ~Shaper();
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    void Shape(std::string_view utf8, ShapedText& out);
    uint64_t runsShaped() const { return runsShaped_; }

private:
    void ShapeParagraph(ShapedParagraph& p, CjkFlavour flavour);

    FontSet& fonts_;
    hb_buffer_t* buffer_;
    uint64_t runsShaped_ = 0;
};

// Decodes UTF-8, replacing malformed bytes with U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine::text
