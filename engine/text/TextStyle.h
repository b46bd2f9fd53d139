#pragma once
// How a block of text is set: size, box, alignment, overflow, line spacing, and
// what comes out: glyph quads placed in the box plus the size the text took.
#include "engine/core/Math.h"
#include "engine/core/Quad2D.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Where the text sits in its box (UI) or around its origin (3D text).
enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
std::optional<TextAnchor> ParseTextAnchor(std::string_view name);
const char* ToString(TextAnchor anchor);
// 0 left, 0.5 centre, 1 right; 0 lower, 0.5 middle, 1 upper.
float HorizontalFraction(TextAnchor anchor);
float VerticalFraction(TextAnchor anchor);

enum class HorizontalOverflow : uint8_t { Wrap, Overflow };
enum class VerticalOverflow : uint8_t { Truncate, Overflow };
std::optional<HorizontalOverflow> ParseHorizontalOverflow(std::string_view name);
std::optional<VerticalOverflow> ParseVerticalOverflow(std::string_view name);

struct TextStyle {
    float pixelSize = 14.f;  // the em, rounded to whole pixels for crisp glyphs
    Vec2 box{0.f};           // width and height in pixels; 0 leaves that side unbounded
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.f;  // multiplies the font's line height
    bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    Vec2 min{0.f}, max{0.f};        // pixels from the box's bottom-left corner, y up
    Vec2 uvMin{0.f}, uvMax{0.f};    // in the atlas page, (0,0) top-left
    const Bitmap* page = nullptr;   // white, coverage in alpha
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    int lineCount = 0;
    Vec2 size{0.f};  // widest line and the height of the lines kept
};

}  // namespace engine
