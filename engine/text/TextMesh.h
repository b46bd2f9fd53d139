#pragma once
// Text standing in the world (signs, counters over objects): laid out in the
// object's local XY plane, +X to the right and +Y up, read from the side the
// camera looks along +Z from. One em is characterSize × fontSize / 10 local
// units; glyphs are rasterised at fontSize pixels (at least 32, at most 128) so
// they stay sharp close up. The game sets the text at run time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/text/TextStyle.h"

#include <string>
#include <vector>

namespace engine {

struct TextQuad3D {
    Vec2 min{0.f}, max{0.f};      // local XY plane (z = 0)
    Vec2 uvMin{0.f}, uvMax{0.f};  // in the atlas page, (0,0) top-left
    Color color{1.f};
    const Bitmap* page = nullptr; // white, coverage in alpha
};

class TextMesh : public Component {
    OLDHOUSE_TYPE(TextMesh)
public:
    std::string text;
    float characterSize = 1.f;
    int fontSize = 0;                  // 0: the default, 13
    std::string anchor = "UpperLeft";  // the block's point that sits at the origin
    std::string alignment = "Left";    // lines within the block: Left, Center, Right
    float lineSpacing = 1.f;
    Color color{1.f};
    void Fields(FieldBinder& f) override {
        f("text", text)("characterSize", characterSize)("fontSize", fontSize)("anchor", anchor)(
            "alignment", alignment)("lineSpacing", lineSpacing)("color", color);
    }
    std::optional<std::string> Validate() const override;
    const std::string* DisplayText() const override { return &text; }
    void SetText(std::string value) { text = std::move(value); }

private:
    friend void TextMeshQuads(const TextMesh&, std::vector<TextQuad3D>&);
    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable TextStyle laidStyle_;
    mutable bool laidOut_ = false;
};

// Replaces out with the glyph quads of the text mesh; the renderer places them
// with the object's localToWorld matrix.
void TextMeshQuads(const TextMesh& mesh, std::vector<TextQuad3D>& out);

}  // namespace engine
