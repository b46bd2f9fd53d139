/*
 * Registers the component that shows a render target on a mesh, and refuses an empty texture name.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(RenderTargetView)

std::optional<std::string> RenderTargetView::Validate() const {
    if (texture.empty()) return "field \"texture\": expected the name of a texture";
    return std::nullopt;
}

}  // namespace engine
