#pragma once
// Where a UI object sits inside its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of itself), a size on top of the anchored
// span and an offset, all in canvas units. The object's local position adds to
// the offset and its local scale scales about the pivot, so code that shakes or
// scatters UI moves it as it would any object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct UiRect {
    Vec2 min{0.f}, max{0.f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
    OLDHOUSE_TYPE(RectTransform)
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.f};
    Vec2 anchoredPosition{0.f};
    void Fields(FieldBinder& f) override {
        f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta)(
            "anchoredPosition", anchoredPosition);
    }

    // As the last layout placed it: pixels from the screen's bottom-left corner.
    const UiRect& screenRect() const { return screenRect_; }
    // Its width and height in canvas units (anchored span plus sizeDelta).
    Vec2 rectSize() const { return size_; }

private:
    friend class UiSystem;
    UiRect screenRect_;
    Vec2 size_{0.f};
};

}  // namespace engine
