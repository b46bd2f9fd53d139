#pragma once
// A label. It is set again only when its text, size, box or style changed, so
// a label that stays the same costs a comparison per frame.
#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine {

class Text : public Graphic {
    OLDHOUSE_TYPE(Text)
public:
    Text() {
        color = Color(0.196f, 0.196f, 0.196f, 1.f);
        // Labels let presses through to what is behind them unless asked otherwise.
        raycastTarget = false;
    }
    std::string text;
    int fontSize = 14;
    std::string alignment = "UpperLeft";     // UpperLeft .. LowerRight
    std::string horizontalOverflow = "Wrap"; // or Overflow
    std::string verticalOverflow = "Truncate";  // or Overflow
    float lineSpacing = 1.f;
    // Above 0, a line too long for its box takes a smaller font, down to this
    // size: a title reads whole in every language rather than running off the edge.
    int minFontSize = 0;
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("text", text)("fontSize", fontSize)("alignment", alignment)("horizontalOverflow", horizontalOverflow)(
            "verticalOverflow", verticalOverflow)("lineSpacing", lineSpacing)("minFontSize", minFontSize);
    }
    std::optional<std::string> Validate() const override;
    const std::string* DisplayText() const override { return &text; }
    void SetText(std::string value) { text = std::move(value); }

    void AppendQuads(const GraphicContext& context) override;
    // The last layout, in pixels from the rectangle's bottom-left.
    const TextLayout& layout() const { return layout_; }
    // How often the label was set again; stays put while nothing changes.
    uint64_t layoutCount() const { return layoutCount_; }

private:
    TextStyle Style(const GraphicContext& context) const;
    float FittedSize(const TextStyle& style, float smallest) const;

    TextLayout layout_;
    std::string laidText_;
    TextStyle laidStyle_;
    bool laidOut_ = false;
    uint64_t layoutCount_ = 0;
};

}  // namespace engine
