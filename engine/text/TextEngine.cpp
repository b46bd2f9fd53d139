/*
 * Lays out strings as textured glyph quads in pixels, with y upwards. Layout gets the shaped text
 * from Impl::Shape, which caches it by string, independent of size; BreakLines cuts each paragraph
 * into lines, and OrderSegments puts a line's runs into screen order before glyphs are placed from
 * atlas bitmaps. The lines and segments vectors are scratch space reused from call to call, and
 * cache and atlas change too, so calls on one engine, Shared() included, must not overlap across
 * threads.
 */
#include "engine/text/TextEngine.h"

#include "engine/text/internal/FontSet.h"
#include "engine/text/internal/GlyphAtlas.h"
#include "engine/text/internal/Shaper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace engine {

using namespace text;

namespace {

// Heterogeneous lookup, so finding a label's text needs no std::string copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A cache that outgrows this is cleared whole: labels in use are shaped again once.
constexpr size_t kMaxCachedTexts = 4096;

bool IsSpace(char32_t c) { return c == U' ' || c == 0x3000 || c == 0xA0; }
// Chinese and Japanese lines may break between any two ideographs or kana.
bool BreaksAround(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Points into the cached ShapedText, so it is good only until the cache is cleared; Layout and
// Inspect finish with their lines before shaping another text.
struct Line {
    const ShapedParagraph* paragraph;
    uint32_t start, end;  // visible code points (trailing spaces dropped)
    float width;          // pixels
};

struct Segment {
    const ShapedRun* run;
    uint8_t level;
};

}  // namespace

struct TextEngine::Impl {
    explicit Impl(const Options& o) : fonts(o.fontDirs), shaper(fonts), atlas(o.atlasPageSize) {}

    FontSet fonts;
    Shaper shaper;
    GlyphAtlas atlas;
    std::unordered_map<std::string, std::unique_ptr<ShapedText>, TextHash, std::equal_to<>> cache;
    TextStats stats;
    std::vector<Line> lines;
    std::vector<Segment> segments;

    const ShapedText& Shape(std::string_view text) {
        if (auto it = cache.find(text); it != cache.end()) {
            ++stats.cacheHits;
            return *it->second;
        }
        if (cache.size() >= kMaxCachedTexts) cache.clear();
        auto shaped = std::make_unique<ShapedText>();
        shaper.Shape(text, *shaped);
        ++stats.shapedTexts;
        return *cache.emplace(std::string(text), std::move(shaped)).first->second;
    }

    // Greedy breaking at spaces (and around ideographs); a word longer than the
    // line is cut where it overflows.
    void BreakLines(const ShapedParagraph& p, float px, float wrapWidth) {
        const uint32_t n = static_cast<uint32_t>(p.chars.size());
        uint32_t start = 0;
        // The body runs once even for an empty paragraph, so a blank line still gets a Line of
        // zero width and takes up height.
        do {
            float width = 0.f;
            uint32_t lastBreak = start, end = n;
            for (uint32_t i = start; i < n; ++i) {
                const char32_t c = p.chars[i];
                const float w = p.advances[i] * px;
                if (BreaksAround(c) && i > start) lastBreak = std::max(lastBreak, i);
                // Spaces may hang past the edge without forcing a break, and i > start gives each
                // line at least one code point, so the loop ends even when one glyph is wider than
                // the box. With 10 px advances and a 50 px width, "the cat sat" overflows at the a
                // of cat; lastBreak is 4, so the first line is "the" and the next starts at the c.
                if (width + w > wrapWidth && i > start && !IsSpace(c)) {
                    end = lastBreak > start ? lastBreak : i;
                    break;
                }
                width += w;
                if (IsSpace(c) || BreaksAround(c)) lastBreak = i + 1;
            }
            uint32_t visible = end;
            while (visible > start && IsSpace(p.chars[visible - 1])) --visible;
            // Measured again because width may already include characters that moved to the next
            // line, and trailing spaces must not shift centred or right-aligned text.
            float lineWidth = 0.f;
            for (uint32_t i = start; i < visible; ++i) lineWidth += p.advances[i] * px;
            lines.push_back({&p, start, visible, lineWidth});
            start = end;
        } while (start < n);
    }

    // The runs of a line in screen order: reverse every stretch at each level
    // from the highest down to the lowest odd one.
    void OrderSegments(const Line& line) {
        segments.clear();
        uint8_t highest = 0, lowestOdd = std::numeric_limits<uint8_t>::max();
        for (const ShapedRun& run : line.paragraph->runs) {
            // A run broken over several lines is taken into each of them; Layout later skips the
            // glyphs that belong to another line.
            if (run.end <= line.start || run.start >= line.end) continue;
            segments.push_back({&run, run.level});
            highest = std::max(highest, run.level);
            if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
        }
        // Runs P, Q, R at levels 1, 2, 2 become P, R, Q at level 2 and then Q, R, P at level 1:
        // the line reads leftwards while Q still comes before R. Without an odd level, lowestOdd
        // stays 255 and nothing moves.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (size_t i = 0; i < segments.size();) {
                if (segments[i].level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < segments.size() && segments[j].level >= level) ++j;
                std::reverse(segments.begin() + static_cast<ptrdiff_t>(i), segments.begin() + static_cast<ptrdiff_t>(j));
                i = j;
            }
        }
    }
};

std::vector<std::filesystem::path> TextEngine::DefaultFontDirs() {
    std::vector<std::filesystem::path> dirs;
    if (const char* own = std::getenv("OLDHOUSE_FONT_DIR"); own && *own) dirs.emplace_back(own);
    for (const char* d : {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                          "/usr/share/fonts/truetype/dejavu"})
        dirs.emplace_back(d);
    return dirs;
}

TextEngine::TextEngine() : TextEngine(Options{}) {}
TextEngine::TextEngine(Options options) : impl_(std::make_unique<Impl>(options)) {}
TextEngine::~TextEngine() = default;

TextEngine& TextEngine::Shared() {
    static TextEngine engine;
    return engine;
}

void TextEngine::Layout(std::string_view text, const TextStyle& style, TextLayout& out) {
    Impl& m = *impl_;
    out.glyphs.clear();
    out.lineCount = 0;
    out.size = Vec2(0.f);
    if (text.empty()) return;
    const ShapedText& shaped = m.Shape(text);

    // Glyphs are rasterised at whole pixel sizes: 12.4 becomes 12, and a size that rounds to 0 or
    // less becomes 1.
    const int px = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const float pxf = static_cast<float>(px);
    const LineMetrics metrics = m.fonts.lineMetrics();
    const float lineHeight = metrics.lineHeight * pxf;
    const float pitch = lineHeight * style.lineSpacing;
    const float ascent = metrics.ascent * pxf;

    const bool wraps = style.horizontalOverflow == HorizontalOverflow::Wrap && style.box.x > 0.f;
    // The 0.01 px of slack keeps a line that exactly fills the box from wrapping through float
    // rounding; an infinite width means no overflow is ever found.
    const float wrapWidth = wraps ? style.box.x + 0.01f : std::numeric_limits<float>::infinity();
    m.lines.clear();
    for (const ShapedParagraph& p : shaped.paragraphs) m.BreakLines(p, pxf, wrapWidth);

    // Truncating keeps the lines that fit the box whole.
    size_t kept = m.lines.size();
    // With a line height of 20, a pitch of 24 and a box 50 high, lines end at 20, 44 and 68, so
    // two are kept. Half a pixel of overshoot is tolerated, and a box height of 0 means no limit.
    if (style.verticalOverflow == VerticalOverflow::Truncate && style.box.y > 0.f) {
        kept = 0;
        while (kept < m.lines.size() && static_cast<float>(kept) * pitch + lineHeight <= style.box.y + 0.5f) ++kept;
    }
    const float blockHeight = kept == 0 ? 0.f : static_cast<float>(kept - 1) * pitch + lineHeight;
    float widest = 0.f;
    for (size_t i = 0; i < kept; ++i) widest = std::max(widest, m.lines[i].width);
    out.lineCount = static_cast<int>(kept);
    out.size = Vec2(widest, blockHeight);

    const float hx = HorizontalFraction(style.alignment);
    // The top edge is measured upwards from the box bottom: a box 100 high and a block 44 high put
    // it at 100 for fraction 1, 72 for 0.5 and 44 for 0.
    const float vy = VerticalFraction(style.alignment);
    // The block's top edge: at the box top, centred, or resting on the bottom.
    const float top = vy * style.box.y + (1.f - vy) * blockHeight;
    for (size_t li = 0; li < kept; ++li) {
        const Line& line = m.lines[li];
        const float baseline = std::round(top - ascent - static_cast<float>(li) * pitch);
        // Each line is aligned by its own width. With a box of width 0, lines start at, centre on
        // or end at x = 0, which TextMeshQuads relies on.
        float pen = std::round(hx * (style.box.x - line.width));
        m.OrderSegments(line);
        for (const Segment& s : m.segments) {
            for (const ShapedGlyph& g : s.run->glyphs) {
                // Clusters are paragraph indices like start and end. Skipping before the advance
                // keeps dropped spaces and other lines' glyphs from moving the pen.
                if (g.cluster < line.start || g.cluster >= line.end) continue;
                const AtlasGlyph& a = m.atlas.Get(m.fonts, s.run->face, g.glyphId, px);
                if (a.page) {
                    const float inv = 1.f / static_cast<float>(a.page->width);  // pages are square
                    GlyphQuad q;
                    // Snaps the quad to whole pixels; the pen itself keeps its fraction, so
                    // rounding errors don't add up along the line.
                    q.min = Vec2(std::round(pen + g.xOffset * pxf) + static_cast<float>(a.left),
                                 std::round(baseline + g.yOffset * pxf) + static_cast<float>(a.top - a.height));
                    q.max = q.min + Vec2(static_cast<float>(a.width), static_cast<float>(a.height));
                    q.uvMin = Vec2(static_cast<float>(a.x), static_cast<float>(a.y)) * inv;
                    q.uvMax = Vec2(static_cast<float>(a.x + a.width), static_cast<float>(a.y + a.height)) * inv;
                    q.page = a.page;
                    out.glyphs.push_back(q);
                }
                pen += g.advance * pxf;
            }
        }
    }
}

std::vector<ShapedGlyphInfo> TextEngine::Inspect(std::string_view text) {
    Impl& m = *impl_;
    std::vector<ShapedGlyphInfo> out;
    for (const ShapedParagraph& p : m.Shape(text).paragraphs) {
        // Covers the whole paragraph, trailing spaces included, so nothing is lost to wrapping.
        // Adding p.firstChar below turns paragraph indices into indices in the full text.
        const Line whole{&p, 0, static_cast<uint32_t>(p.chars.size()), 0.f};
        m.OrderSegments(whole);
        for (const Segment& s : m.segments)
            for (const ShapedGlyph& g : s.run->glyphs)
                out.push_back({g.glyphId, FontSet::Name(s.run->face), p.firstChar + g.cluster, (s.level & 1) != 0});
    }
    return out;
}

std::vector<std::string> TextEngine::OpenFonts() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < kFaceCount; ++i)
        if (impl_->fonts.IsOpen(static_cast<FaceId>(i))) out.emplace_back(FontSet::Name(static_cast<FaceId>(i)));
    return out;
}

TextStats TextEngine::stats() const {
    TextStats s = impl_->stats;
    s.shapedRuns = impl_->shaper.runsShaped();
    s.atlasPages = impl_->atlas.pageCount();
    return s;
}

const Bitmap* TextEngine::atlasPage(size_t index) const { return impl_->atlas.page(index); }

}  // namespace engine
