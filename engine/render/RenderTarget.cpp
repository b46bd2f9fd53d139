#include "engine/render/RenderTarget.h"

#include "engine/core/Camera.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

namespace engine {

OLDHOUSE_REGISTER(RenderTarget)
OLDHOUSE_REGISTER(RenderTargetView)

namespace {
constexpr int kMaxSize = 4096;

std::optional<std::string> NeedName(const std::string& texture) {
    if (texture.empty()) return "field \"texture\": expected the name of a texture";
    return std::nullopt;
}
}  // namespace

std::optional<std::string> RenderTarget::Validate() const {
    if (auto e = NeedName(texture)) return e;
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize)
        return "fields \"width\" and \"height\": expected pixels from 1 to " + std::to_string(kMaxSize);
    return std::nullopt;
}

std::optional<std::string> RenderTargetView::Validate() const { return NeedName(texture); }

const RenderTarget* TargetOf(const Camera& camera) {
    for (const RenderTarget* t : camera.gameObject().GetComponents<RenderTarget>())
        if (t->enabled()) return t;
    return nullptr;
}

Camera* ScreenCamera(const World& world) {
    Camera* best = nullptr;
    for (GameObject* go : world.objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        go->ForEachComponent<Camera>([&](Camera& cam) {
            if (cam.enabled() && !TargetOf(cam) && (!best || cam.depth > best->depth)) best = &cam;
        });
    }
    return best;
}

}  // namespace engine
