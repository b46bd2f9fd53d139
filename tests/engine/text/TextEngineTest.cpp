// Shaping, font choice, line layout and the atlas, against the system fonts.
#include "engine/text/TextEngine.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace engine;

namespace {

// Collapses the glyphs to distinct font names. Comparing the result with a one-name set checks two
// things at once: that some glyph came back, and that no glyph used another font.
std::set<std::string> FontsOf(const std::vector<ShapedGlyphInfo>& glyphs) {
    std::set<std::string> out;
    for (const auto& g : glyphs) out.insert(g.font);
    return out;
}

// Starts inside out, so the first quad replaces both corners. A layout without glyphs leaves it
// that way, with min above max.
struct Bounds {
    Vec2 min{1e9f}, max{-1e9f};
};
Bounds BoundsOf(const TextLayout& layout) {
    Bounds b;
    for (const GlyphQuad& g : layout.glyphs) {
        b.min = glm::min(b.min, g.min);
        b.max = glm::max(b.max, g.max);
    }
    return b;
}

// A zero in the box means no limit on that axis: {0, 0} keeps a text on one line, and {width, 0}
// wraps it without cutting off lines.
TextStyle Style(float size, Vec2 box, TextAnchor alignment = TextAnchor::UpperLeft) {
    TextStyle s;
    s.pixelSize = size;
    s.box = box;
    s.alignment = alignment;
    return s;
}

}  // namespace

TEST(TextShaping, ArabicRunsRightToLeftInJoinedForms) {
    TextEngine engine;
    // beh, yeh, teh: initial, medial and final forms, no ligature.
    const auto word = engine.Inspect("بيت");
    // Must stop the test on failure, because the checks below index glyphs 0 to 2 directly.
    ASSERT_EQ(word.size(), 3u);
    for (const auto& g : word) {
        EXPECT_TRUE(g.rightToLeft);
        EXPECT_EQ(g.font, "NotoSansArabic");
    }
    // Screen order is the reverse of reading order: the first letter is rightmost.
    EXPECT_EQ(word[0].cluster, 2u);
    // Clusters count characters, not bytes: the three letters take six bytes in UTF-8, yet their
    // clusters run from 0 to 2.
    EXPECT_EQ(word[2].cluster, 0u);
    const char* letters[] = {"ب", "ي", "ت"};
    for (uint32_t i = 0; i < 3; ++i) {
        // Shaped alone, a letter has no neighbours to join, which gives the glyph to compare
        // against.
        const auto isolated = engine.Inspect(letters[i]);
        ASSERT_EQ(isolated.size(), 1u);
        // Letter i in reading order is glyph 2 - i on screen, so the first letter is compared with
        // word[2].
        EXPECT_NE(word[2 - i].glyphId, isolated[0].glyphId) << "letter " << i << " kept its isolated form";
    }
}

TEST(TextShaping, MixedDirectionsKeepEachRunInItsOwnOrder) {
    TextEngine engine;
    const auto line = engine.Inspect("ab بيت");  // a left-to-right paragraph with an Arabic word
    std::vector<uint32_t> clusters;
    for (const auto& g : line) clusters.push_back(g.cluster);
    // "a", "b" and the space are characters 0 to 2 and keep their order. The Arabic letters are 3
    // to 5 and come out reversed, while the word as a whole stays to the right of the Latin text.
    EXPECT_EQ(clusters, (std::vector<uint32_t>{0, 1, 2, 5, 4, 3}));
    EXPECT_FALSE(line.front().rightToLeft);
    EXPECT_TRUE(line.back().rightToLeft);
}

TEST(TextShaping, EachScriptFindsItsFont) {
    const struct {
        const char* text;
        const char* font;
    } cases[] = {
        {"Größe Straße", "NotoSans"},         // German
        {"Привет, мир", "NotoSans"},          // Russian
        {"Işık ğüşçö", "NotoSans"},           // Turkish
        {"Žltý kôň ľúbi", "NotoSans"},        // Slovak
        {"ação não", "NotoSans"},             // Portuguese
        {"garçon élève", "NotoSans"},         // French
        {"¿Dónde está?", "NotoSans"},         // Spanish
        {"你好世界", "NotoSansCJKsc"},        // Chinese
        {"こんにちは世界", "NotoSansCJKjp"},  // Japanese: kana keeps Han in the Japanese face
        {"안녕하세요", "NotoSansCJKkr"},      // Korean
        {"مرحبا بالعالم", "NotoSansArabic"},  // Arabic
    };
    TextEngine engine;
    for (const auto& c : cases) {
        const auto glyphs = engine.Inspect(c.text);
        // Spaces and punctuation count too: the comma and the space in the Russian text must come
        // from the same font as its letters.
        EXPECT_EQ(FontsOf(glyphs), std::set<std::string>{c.font}) << c.text;
        // Glyph 0 is what a font shows for a character it lacks, so the right font name alone does
        // not prove that the text can be read.
        for (const auto& g : glyphs) EXPECT_NE(g.glyphId, 0u) << c.text << ": a missing glyph";
    }
}

TEST(TextShaping, LatinTextNeverOpensTheCjkCollection) {
    TextEngine engine;
    TextLayout layout;
    engine.Layout("Find the car keys. Größe, Привет", Style(20, {0, 0}), layout);
    EXPECT_FALSE(layout.glyphs.empty());
    const auto open = engine.OpenFonts();
    // Searching for "CJK" matches the Chinese, Japanese and Korean face names alike.
    EXPECT_EQ(std::count_if(open.begin(), open.end(), [](const std::string& f) { return f.find("CJK") != std::string::npos; }), 0);
    // Proves that a CJK font does show up in OpenFonts once a text needs it; otherwise the zero
    // count above could come from a list that never reports one.
    engine.Layout("你好", Style(20, {0, 0}), layout);
    const auto after = engine.OpenFonts();
    EXPECT_NE(std::find(after.begin(), after.end(), "NotoSansCJKsc"), after.end());
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
    TextEngine engine;
    TextLayout one, wrapped;
    engine.Layout("one two three four", Style(20, {0, 0}), one);
    EXPECT_EQ(one.lineCount, 1);
    // Measured from the unwrapped text rather than fixed in pixels, so the test does not depend on
    // the exact widths of the font.
    const float width = one.size.x * 0.6f;
    engine.Layout("one two three four", Style(20, {width, 0}), wrapped);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, width);
    // This measures the glyph quads rather than the layout's own size, so it allows one pixel more
    // than the check above.
    EXPECT_LE(BoundsOf(wrapped).max.x, width + 1.f);
    EXPECT_GT(wrapped.size.y, one.size.y * 1.9f);
    // Line feeds always break, whatever the overflow.
    TextStyle overflow = Style(20, {width, 0});
    // With wrapping off, the narrow box no longer breaks at spaces, and the two lines come from
    // the line feed.
    overflow.horizontalOverflow = HorizontalOverflow::Overflow;
    engine.Layout("one\ntwo three four", overflow, wrapped);
    EXPECT_EQ(wrapped.lineCount, 2);
}

TEST(TextLayoutTest, AlignsTheBlockInTheBox) {
    const Vec2 box(400, 200);
    // MiddleCenter hugs no edge, so its flags are all false and its position is checked separately
    // at the end of the loop.
    const struct {
        TextAnchor anchor;
        bool left, right, bottom, top;  // edges the text must hug
    } cases[] = {
        {TextAnchor::UpperLeft, true, false, false, true},
        {TextAnchor::MiddleCenter, false, false, false, false},
        {TextAnchor::LowerRight, false, true, true, false},
    };
    TextEngine engine;
    for (const auto& c : cases) {
        TextLayout layout;
        engine.Layout("Game Over", Style(32, box, c.anchor), layout);
        const Bounds b = BoundsOf(layout);
        // Glyphs sit inside the box, off its edge by no more than the side
        // bearing or the space the line keeps for ascenders and descenders.
        const float slack = 0.4f * 32;
        // A negative gap means the text sticks out of the box. The upper limit is 0.4 * 32 = 12.8
        // pixels.
        auto near = [&](float gap, const char* edge) {
            EXPECT_GE(gap, 0.f) << ToString(c.anchor) << " " << edge;
            EXPECT_LE(gap, slack) << ToString(c.anchor) << " " << edge;
        };
        if (c.left) near(b.min.x, "left");
        if (c.right) near(box.x - b.max.x, "right");
        // Layout coordinates start at the box's lower left corner with y pointing up, so the top
        // gap is the one measured back from box.y.
        if (c.bottom) near(b.min.y, "bottom");
        if (c.top) near(box.y - b.max.y, "top");
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((b.min.x + b.max.x) / 2, box.x / 2, 3.f);
            // Looser than the horizontal check: "Game Over" has no descenders, so its visible part
            // sits off the middle of the line's full height.
            EXPECT_NEAR((b.min.y + b.max.y) / 2, box.y / 2, slack);
        }
    }
}

TEST(TextLayoutTest, TruncateKeepsOnlyWholeLines) {
    TextEngine engine;
    TextLayout layout;
    TextStyle style = Style(20, {0, 0});
    engine.Layout("a", style, layout);
    // One line's height is taken from the engine itself, so the box below is right for whatever
    // font was found.
    const float lineHeight = layout.size.y;
    // Room for two and a half lines: the third would be cut through, so it is dropped whole and
    // two remain. The zero width keeps wrapping out of it.
    style.box = {0, lineHeight * 2.5f};
    engine.Layout("a\nb\nc\nd", style, layout);
    EXPECT_EQ(layout.lineCount, 2);
    style.verticalOverflow = VerticalOverflow::Overflow;
    engine.Layout("a\nb\nc\nd", style, layout);
    EXPECT_EQ(layout.lineCount, 4);
}

TEST(TextLayoutTest, ShapesEachTextOnceAcrossSizes) {
    TextEngine engine;
    TextLayout layout;
    engine.Layout("You are dead!", Style(20, {0, 0}), layout);
    // Another size and another box width, yet still a cache hit: the shaped result must not depend
    // on either. The first call counts as the one shaping, the second as the one hit.
    engine.Layout("You are dead!", Style(40, {300, 0}), layout);
    const TextStats s = engine.stats();
    EXPECT_EQ(s.shapedTexts, 1u);
    EXPECT_EQ(s.cacheHits, 1u);
}

TEST(TextAtlas, GlyphsAreWhiteWithCoverageInAlphaAndSpillToNewPages) {
    TextEngine::Options options;
    // Far too small for 26 letters at 40 pixels, which forces more pages. The 64s in the pixel
    // loop below repeat this size and must change with it.
    options.atlasPageSize = 64;
    TextEngine engine(options);
    TextLayout layout;
    engine.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", Style(40, {0, 0}), layout);
    ASSERT_EQ(layout.glyphs.size(), 26u);
    EXPECT_GT(engine.stats().atlasPages, 1u);
    std::set<const Bitmap*> pages;
    // The statistics could count pages that no quad uses, so the pages the quads point to are
    // counted as well.
    for (const GlyphQuad& g : layout.glyphs) pages.insert(g.page);
    EXPECT_GT(pages.size(), 1u);

    const GlyphQuad& a = layout.glyphs.front();
    const Bitmap& page = *a.page;
    int covered = 0;
    for (int y = static_cast<int>(a.uvMin.y * 64); y < static_cast<int>(a.uvMax.y * 64); ++y)
        for (int x = static_cast<int>(a.uvMin.x * 64); x < static_cast<int>(a.uvMax.x * 64); ++x) {
            // Four bytes per pixel, rows one after another: x = 3, y = 2 starts at byte (2 * 64 +
            // 3) * 4 = 524.
            const uint8_t* px = &page.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
            // The bitwise AND of three bytes is 255 only when each of them is 255, so one check
            // covers red, green and blue, even where alpha is zero.
            EXPECT_EQ(px[0] & px[1] & px[2], 255);
            covered += px[3] > 128;
        }
    EXPECT_GT(covered, 20);
}

// Pages grow as text fills them: every glyph's coordinates must be read in its
// own page's size, on the small first page as on the larger ones after it.
TEST(TextAtlas, GlyphsFoundWhereTheirQuadsPointOnPagesOfEverySize) {
    // Uses the default options, as a fixed atlasPageSize would hide the growth that this test is
    // about.
    TextEngine engine;
    TextLayout layout;
    engine.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789", Style(90, {0, 0}), layout);
    ASSERT_FALSE(layout.glyphs.empty());
    std::set<int> sizes;
    for (const GlyphQuad& g : layout.glyphs) {
        const Bitmap& page = *g.page;
        sizes.insert(page.width);
        // Rounded, because the float product may land just under the whole number: 36.9999 must
        // give texel 37, and a plain cast would cut it to 36.
        const int x0 = static_cast<int>(std::lround(g.uvMin.x * page.width));
        const int y0 = static_cast<int>(std::lround(g.uvMin.y * page.height));
        const int x1 = static_cast<int>(std::lround(g.uvMax.x * page.width));
        const int y1 = static_cast<int>(std::lround(g.uvMax.y * page.height));
        ASSERT_EQ(x1 - x0, static_cast<int>(g.max.x - g.min.x));  // one texel per pixel
        // The upper edges are asserted before the pixels are read, since a quad reaching past its
        // page would index outside the bitmap.
        ASSERT_LE(x1, page.width);
        ASSERT_LE(y1, page.height);
        int covered = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) covered += page.rgba[(static_cast<size_t>(y) * page.width + x) * 4 + 3] > 128;
        // The text contains spaces, so this also requires that a space gets no quad: it would have
        // no covered pixel to find.
        EXPECT_GT(covered, 0) << "glyph quad at " << g.min.x << " shows an empty part of its page";
    }
    EXPECT_GT(sizes.size(), 1u) << "the text should spill from the first page onto a larger one";
    // The set is sorted, so its last element is the widest page used.
    EXPECT_LE(*sizes.rbegin(), 1024);
}

TEST(TextFonts, MissingFilesWarnAndFallBackAlongTheChain) {
    testsupport::TempDir onlyDejaVu;
    // Creating a link does not need its target to exist. On a machine without this font the test
    // gets past this step and fails at the font check below.
    std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    onlyDejaVu.path() / "DejaVuSans.ttf");
    // Set up before the engine, so that warnings are caught whether fonts are looked for at
    // construction or on first use.
    testsupport::LogCapture log;
    TextEngine::Options options;
    options.fontDirs = {onlyDejaVu.path()};
    TextEngine engine(options);
    // DejaVu Sans has both Latin and Arabic letters, so one font is enough for the whole mixed
    // text.
    EXPECT_EQ(FontsOf(engine.Inspect("Hello بيت")), std::set<std::string>{"DejaVuSans"});
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_NE(log.warnings.front().find("NotoSans"), std::string::npos) << log.warnings.front();
}

TEST(TextFonts, NoFontsAtAllDrawsNothingWithoutFailing) {
    testsupport::TempDir empty;
    testsupport::LogCapture log;
    TextEngine::Options options;
    options.fontDirs = {empty.path()};
    TextEngine engine(options);
    TextLayout layout;
    // Three scripts, so that more than one font choice has to come up empty. The result is an
    // empty layout and a warning, not an error.
    engine.Layout("Hello 你好 بيت", Style(20, {100, 100}), layout);
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_FALSE(log.warnings.empty());
}
