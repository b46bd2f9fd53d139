/*
 * Turns a TextMesh into quads in its object's local space. TextMeshQuads lays the text out in
 * pixels through the shared TextEngine, keeps that layout on the mesh while text and style stay
 * the same, then shifts it to the anchor and scales it to units. Validate rejects field values
 * that TextMeshQuads would otherwise replace with fallbacks.
 */
#include "engine/text/TextMesh.h"

#include "engine/core/TypeRegistration.h"
#include "engine/text/TextEngine.h"

#include <algorithm>

namespace engine {

OLDHOUSE_REGISTER(TextMesh)

namespace {

constexpr int kDefaultFontSize = 13;

std::optional<float> LineFraction(std::string_view alignment) {
    if (alignment == "Left") return 0.f;
    if (alignment == "Center") return 0.5f;
    if (alignment == "Right") return 1.f;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TextMesh::Validate() const {
    if (!ParseTextAnchor(anchor))
        return "field \"anchor\": expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
               "MiddleRight, LowerLeft, LowerCenter or LowerRight, got \"" + anchor + "\"";
    if (!LineFraction(alignment)) return "field \"alignment\": expected Left, Center or Right, got \"" + alignment + "\"";
    if (fontSize < 0) return "field \"fontSize\": expected 0 (the default) or a positive size";
    return std::nullopt;
}

void TextMeshQuads(const TextMesh& mesh, std::vector<TextQuad3D>& out) {
    out.clear();
    const int size = mesh.fontSize > 0 ? mesh.fontSize : kDefaultFontSize;
    const int rasterPixels = std::clamp(size, 32, 128);
    // Divides the raster size back out, so the clamp changes sharpness and not size. At fontSize
    // 13 and characterSize 1, glyphs are rasterised at 32 px and one pixel is 13 * 0.1 / 32 =
    // 0.040625 units, so 32 px span 1.3 units.
    const float unitsPerPixel = mesh.characterSize * static_cast<float>(size) * 0.1f / static_cast<float>(rasterPixels);

    // An unbounded box: lines line up at x = 0 (left), about it (centre) or
    // end there (right), and run downwards from y = 0.
    const float lineFraction = LineFraction(mesh.alignment).value_or(0.f);
    TextStyle style;
    style.pixelSize = static_cast<float>(rasterPixels);
    style.alignment = lineFraction == 0.f ? TextAnchor::UpperLeft
                      : lineFraction == 1.f ? TextAnchor::UpperRight
                                            : TextAnchor::UpperCenter;
    style.horizontalOverflow = HorizontalOverflow::Overflow;
    style.verticalOverflow = VerticalOverflow::Overflow;
    style.lineSpacing = mesh.lineSpacing;
    // Anchor, colour and characterSize are left out of this test because they are applied below on
    // each call, so changing them needs no new layout.
    if (!mesh.laidOut_ || style != mesh.laidStyle_ || mesh.text != mesh.laidText_) {
        TextEngine::Shared().Layout(mesh.text, style, mesh.layout_);
        mesh.laidText_ = mesh.text;
        mesh.laidStyle_ = style;
        mesh.laidOut_ = true;
    }

    // Move the block so that its anchor point lands on the origin.
    const TextAnchor anchor = ParseTextAnchor(mesh.anchor).value_or(TextAnchor::UpperLeft);
    const Vec2 block = mesh.layout_.size;
    // A centred block of 100 by 20 starts at (-50, -20); its middle is (0, -10), so a MiddleCenter
    // anchor gives the shift (0, 10).
    const Vec2 blockMin(-lineFraction * block.x, -block.y);
    const Vec2 shift = -(blockMin + Vec2(HorizontalFraction(anchor), VerticalFraction(anchor)) * block);
    out.reserve(mesh.layout_.glyphs.size());
    for (const GlyphQuad& g : mesh.layout_.glyphs)
        out.push_back({(g.min + shift) * unitsPerPixel, (g.max + shift) * unitsPerPixel, g.uvMin, g.uvMax,
                       mesh.color, g.page});
}

}  // namespace engine
