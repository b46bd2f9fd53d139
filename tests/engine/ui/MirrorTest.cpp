// Right-to-left layout: with the direction source saying so, every canvas lays
// out as in a mirror (what sat at the left sits at the right, rows run the
// other way, left-aligned text aligns right) unless the canvas opts out.
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A menu at reference size: a button in the bottom-left corner, a row of two
// buttons (First left of Second), a child placed by its local position, and a
// left-aligned label; the same again on a canvas that keeps its sides.
std::string Scene(bool secondCanvasMirrors) {
    const std::string menu = R"(
      { "name": "Corner", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "sizeDelta": [200, 40], "anchoredPosition": [28, 56] } ] },
      { "name": "Row", "components": [ { "type": "RectTransform", "sizeDelta": [400, 60], "anchoredPosition": [300, 0] } ],
        "children": [
          { "name": "First", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
              "sizeDelta": [0, 0] } ] },
          { "name": "Second", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
              "sizeDelta": [0, 0] } ] } ] },
      { "name": "Moved", "position": [-100, 0, 0], "components": [ { "type": "RectTransform", "sizeDelta": [50, 50] } ] },
      { "name": "Label", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "sizeDelta": [0, 40] },
          { "type": "Text", "text": "abc", "fontSize": 20, "alignment": "MiddleLeft" } ] })";
    return R"({ "objects": [
      { "name": "Menu", "components": [ { "type": "Canvas" } ], "children": [ )" + menu + R"( ] },
      { "name": "Pad", "components": [ { "type": "Canvas", "mirrorRightToLeft": )" +
           (secondCanvasMirrors ? std::string("true") : std::string("false")) + R"( } ], "children": [ )" + menu +
           R"( ] } ] })";
}

struct Laid {
    UiRect corner, first, second, moved;
    float labelGlyphsLeft;  // where the label's first glyph starts, from the screen's left
};

Laid LayOut(bool rightToLeft, const char* canvas, bool secondCanvasMirrors = false) {
    Harness h;
    h.world().system<UiSystem>()->rightToLeft = [rightToLeft] { return rightToLeft; };
    EXPECT_TRUE(Loaded(h.LoadSceneJson(Scene(secondCanvasMirrors))));
    h.Step();
    const std::string at = std::string(canvas) + "/";
    auto rect = [&](const char* path) { return h.Find(at + path)->GetComponent<RectTransform>()->screenRect(); };
    const auto* label = h.Find(at + "Label")->GetComponent<Text>();
    float left = 1e9f;
    for (const GlyphQuad& g : label->layout().glyphs) left = std::min(left, g.min.x);
    return {rect("Corner"), rect("Row/First"), rect("Row/Second"), rect("Moved"),
            rect("Label").min.x + left};
}

void ExpectRect(const UiRect& actual, const UiRect& expected, const char* what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.05f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.05f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.05f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.05f) << what;
}

// Reflected about the screen's vertical centre line (1280 wide).
UiRect Reflected(const UiRect& r) { return {{1280.f - r.max.x, r.min.y}, {1280.f - r.min.x, r.max.y}}; }

}  // namespace

TEST(UiMirror, RightToLeftReflectsAnchorsOffsetsAndRowsButNotHeights) {
    const Laid ltr = LayOut(false, "Menu");
    const Laid rtl = LayOut(true, "Menu");
    ExpectRect(ltr.corner, {{28, 56}, {228, 96}}, "corner, left to right");
    ExpectRect(rtl.corner, Reflected(ltr.corner), "corner");
    ExpectRect(rtl.moved, Reflected(ltr.moved), "placed by local position");
    // The row's order turns round: the first button now stands on the right.
    ExpectRect(rtl.first, Reflected(ltr.first), "first of the row");
    ExpectRect(rtl.second, Reflected(ltr.second), "second of the row");
    EXPECT_GT(rtl.first.min.x, rtl.second.min.x);
}

TEST(UiMirror, LeftAlignedTextAlignsRightAndACanvasCanKeepItsSides) {
    const Laid ltr = LayOut(false, "Menu");
    const Laid rtl = LayOut(true, "Menu");
    EXPECT_LT(ltr.labelGlyphsLeft, 20.f);
    EXPECT_GT(rtl.labelGlyphsLeft, 1280.f - 100.f);

    const Laid kept = LayOut(true, "Pad", /*secondCanvasMirrors=*/false);
    ExpectRect(kept.corner, ltr.corner, "corner of a canvas that keeps its sides");
    ExpectRect(kept.first, ltr.first, "row of a canvas that keeps its sides");
    EXPECT_LT(kept.labelGlyphsLeft, 20.f);
}

TEST(UiMirror, TheDirectionIsAskedAtEveryLayout) {
    Harness h;
    bool rtl = false;
    UiSystem& ui = *h.world().system<UiSystem>();
    ui.rightToLeft = [&rtl] { return rtl; };
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(true))));
    h.Step();
    const UiRect before = h.Find("Menu/Corner")->GetComponent<RectTransform>()->screenRect();
    EXPECT_FALSE(ui.mirrored());
    rtl = true;
    h.Step();
    EXPECT_TRUE(ui.mirrored());
    ExpectRect(h.Find("Menu/Corner")->GetComponent<RectTransform>()->screenRect(), Reflected(before), "after the switch");
}
