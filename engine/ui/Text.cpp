/*
 * Turns a label's string into glyph quads on screen. Style gathers what the layout depends on from
 * the fields and the context, FittedSize may shrink the font, and AppendQuads keeps the resulting
 * layout and offsets its glyphs to the rectangle each time it is called.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistration.h"
#include "engine/text/TextEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {

OLDHOUSE_REGISTER(Text)

namespace {

// Left and right swap, the vertical part stays: a mirrored layout reads from
// the other side.
TextAnchor MirroredAnchor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
        case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
        case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
        case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
        case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
        case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
        default: return a;
    }
}

}  // namespace

// Reports the first field that does not fit. Style still has a fallback for each of the three
// words, for values changed after this check.
std::optional<std::string> Text::Validate() const {
    if (!ParseTextAnchor(alignment))
        return "field \"alignment\": expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
               "MiddleRight, LowerLeft, LowerCenter or LowerRight, got \"" + alignment + "\"";
    if (!ParseHorizontalOverflow(horizontalOverflow))
        return "field \"horizontalOverflow\": expected Wrap or Overflow, got \"" + horizontalOverflow + "\"";
    if (!ParseVerticalOverflow(verticalOverflow))
        return "field \"verticalOverflow\": expected Truncate or Overflow, got \"" + verticalOverflow + "\"";
    if (fontSize <= 0) return "field \"fontSize\": expected a positive size, got " + std::to_string(fontSize);
    return std::nullopt;
}

TextStyle Text::Style(const GraphicContext& c) const {
    TextStyle s;
    s.pixelSize = static_cast<float>(fontSize) * c.pixelScale;
    s.box = c.screenRect.size();
    s.alignment = ParseTextAnchor(alignment).value_or(TextAnchor::UpperLeft);
    // Mirroring works on the parsed value, so the alignment field keeps what the author of the
    // layout wrote.
    if (c.mirrored) s.alignment = MirroredAnchor(s.alignment);
    s.horizontalOverflow = ParseHorizontalOverflow(horizontalOverflow).value_or(HorizontalOverflow::Wrap);
    s.verticalOverflow = ParseVerticalOverflow(verticalOverflow).value_or(VerticalOverflow::Truncate);
    s.lineSpacing = lineSpacing;
    return s;
}

// Measures the text without wrapping and shrinks in proportion: 40 px text measuring 400 in a box
// 300 wide becomes 30. Rounding down leans towards fitting, and smallest wins even if the text is
// then still too wide.
float Text::FittedSize(const TextStyle& style, float smallest) const {
    TextStyle oneLine = style;
    oneLine.horizontalOverflow = HorizontalOverflow::Overflow;
    TextLayout measured;
    TextEngine::Shared().Layout(text, oneLine, measured);
    if (measured.size.x <= style.box.x || measured.size.x <= 0.f) return style.pixelSize;
    return std::max(smallest, std::floor(style.pixelSize * style.box.x / measured.size.x));
}

void Text::AppendQuads(const GraphicContext& c) {
    const TextStyle style = Style(c);
    // The position is not part of the style, so it is added to the glyphs afterwards.
    if (!laidOut_ || style != laidStyle_ || text != laidText_) {
        TextStyle used = style;
        if (minFontSize > 0) used.pixelSize = FittedSize(style, static_cast<float>(minFontSize) * c.pixelScale);
        TextEngine::Shared().Layout(text, used, layout_);
        laidText_ = text;
        // Keeps the style before fitting. Storing the shrunken one would differ from the next
        // call's style and set a fitted label again every frame.
        laidStyle_ = style;
        laidOut_ = true;
        ++layoutCount_;
    }
    const float alpha = color.a * c.alpha;
    // Checked after the layout, so layout() stays current even while the label is faded out.
    if (alpha <= 0.f) return;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    const Vec2 origin(std::round(c.screenRect.min.x), std::round(c.screenRect.min.y));
    const Color tint(color.r, color.g, color.b, alpha);
    for (const GlyphQuad& g : layout_.glyphs) {
        Quad2D q;
        q.min = origin + g.min;
        q.max = origin + g.max;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.color = tint;
        q.bitmap = g.page;
        q.order = c.order;
        c.out.push_back(q);
    }
}

}  // namespace engine
