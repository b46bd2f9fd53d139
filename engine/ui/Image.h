#pragma once
// A rectangle in a colour, or a picture tinted by it. The picture is a PNG under
// content/ ("UI/blood1.png"); none (or one that will not load) draws the plain
// rectangle, so fades and blocking layers need no picture at all.
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
    OLDHOUSE_TYPE(Image)
public:
    std::string sprite;  // path under content/, empty for none
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("sprite", sprite);
    }
    void SetSprite(std::string path) { sprite = std::move(path); }
    void AppendQuads(const GraphicContext& context) override;

private:
    const Bitmap* bitmap_ = nullptr;
    std::string resolvedSprite_;
    bool resolved_ = false;
};

}  // namespace engine
