/*
 * Turns an image component into one quad filling its screen rectangle, tinted by its colour and
 * faded by the groups above.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/SpriteCache.h"

namespace engine {

OLDHOUSE_REGISTER(Image)

void Image::AppendQuads(const GraphicContext& c) {
    // The picture is looked up again only when its path changes.
    if (!resolved_ || resolvedSprite_ != sprite) {
        // The pointer is borrowed from the cache, which keeps its bitmaps. A null answer is
        // remembered as well.
        bitmap_ = sprite.empty() ? nullptr : c.sprites.Get(sprite);
        resolvedSprite_ = sprite;
        resolved_ = true;
    }
    const float alpha = color.a * c.alpha;
    if (alpha <= 0.f) return;
    Quad2D q;
    q.min = c.screenRect.min;
    q.max = c.screenRect.max;
    q.color = Color(color.r, color.g, color.b, alpha);
    q.bitmap = bitmap_;
    q.order = c.order;
    c.out.push_back(q);
}

}  // namespace engine
