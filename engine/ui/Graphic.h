#pragma once
// Something a canvas draws in its rectangle: a picture or a label. Its colour's
// alpha fades it; raycastTarget makes it take presses (and so hide whatever is
// behind it from the pointer, even when fully transparent).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quad2D.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class SpriteCache;

// What a graphic gets from one layout pass to put its quads out.
struct GraphicContext {
    UiRect screenRect;      // pixels from the bottom-left
    float pixelScale = 1.f; // screen pixels per canvas unit here
    float alpha = 1.f;      // the canvas groups above, multiplied
    int order = 0;          // the canvas's draw order
    SpriteCache& sprites;
    std::vector<Quad2D>& out;
    bool mirrored = false;  // laid out right to left: left and right swap
};

class Graphic : public Component {
public:
    Color color{1.f};
    bool raycastTarget = true;
    virtual void AppendQuads(const GraphicContext& context) = 0;

protected:
    void BindCommon(FieldBinder& f) { f("color", color)("raycastTarget", raycastTarget); }
};

}  // namespace engine
