/*
 * Decides which camera supplies the view and converts between world space, view space and screen
 * pixels. Current, Main and ScreenCamera scan the world's objects afresh on every call, so
 * switching a camera, its object or its render target takes effect at the next query. The matrices
 * and both screen conversions work from the same transform and vertical field of view, which keeps
 * drawing and picking in agreement. Hidden layers are stored by name and turned into bits on
 * demand.
 */
#include "engine/core/Camera.h"

#include "engine/core/Layers.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

OLDHOUSE_REGISTER(Camera)
OLDHOUSE_REGISTER(RenderTarget)

std::optional<std::string> Camera::Validate() const {
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(fieldOfView > 0.f && fieldOfView < 180.f)) return "field \"fieldOfView\": expected degrees between 0 and 180";
    if (!(nearClipPlane > 0.f && farClipPlane > nearClipPlane))
        return "fields \"near\" and \"far\": expected 0 < near < far";
    for (const std::string& name : hiddenLayers)
        if (Layers::NameToLayer(name) < 0)
            return "field \"hiddenLayers\": no layer \"" + name + "\" (declare it in layers.json)";
    return std::nullopt;
}

// Hiding a layer twice keeps a single entry and still returns true.
bool Camera::HideLayer(std::string_view layerName) {
    if (Layers::NameToLayer(layerName) < 0) return false;
    if (std::find(hiddenLayers.begin(), hiddenLayers.end(), layerName) == hiddenLayers.end())
        hiddenLayers.emplace_back(layerName);
    return true;
}

uint32_t Camera::HiddenLayerMask() const {
    uint32_t mask = 0;
    // Undeclared names are skipped, since shifting by a negative layer number would be undefined.
    for (const std::string& name : hiddenLayers)
        if (int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool Camera::DrawsLayer(int layer) const {
    // Layers outside the valid range count as drawn, and testing the range first keeps the shift
    // valid. Each call within the range rebuilds the mask from names, so a loop over many objects
    // is better served by fetching the mask once.
    return layer < 0 || layer >= Layers::kCount || !(HiddenLayerMask() & (1u << layer));
}

Mat4 Camera::ViewMatrix() const {
    // Our cameras look along +Z with +X to the right; GL's view space looks along -Z: mirror Z only.
    const Mat4 flip = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f));
    // Built from position and rotation alone, so scaling the camera's object does not distort the
    // view. A point 5 units ahead has z = 5 after the inverse and -5 after the flip.
    const Mat4 pose = glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return flip * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearClipPlane, farClipPlane);
}

// Maps pixels to -1..1, then to a point on the plane one unit ahead. With 60 degrees and an 800 x
// 600 screen, the point (800, 300) gives ndc (1, 0) and local (0.577 * 800 / 600, 0, 1), about
// (0.77, 0, 1), before rotation. Sizes below 1 are raised to 1 to avoid dividing by zero.
Ray Camera::ScreenPointToRay(const Vec2& screenPoint, const Vec2& screenSize) const {
    const Vec2 size{std::max(screenSize.x, 1.f), std::max(screenSize.y, 1.f)};
    const Vec2 ndc = screenPoint / size * 2.f - Vec2(1.f);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local{ndc.x * tanHalf * size.x / size.y, ndc.y * tanHalf, 1.f};
    return Ray{transform().position(), glm::normalize(transform().rotation() * local)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = screenSize.x / std::max(screenSize.y, 1.f);
    // A point level with the camera has no projection; returning here avoids dividing by almost
    // zero.
    if (std::abs(local.z) < 1e-6f) return {0.f, 0.f, local.z};
    // Behind the camera, the negative z mirrors both coordinates, so callers must check the sign
    // of the returned z before using x and y.
    const Vec2 ndc{local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf)};
    return {(ndc.x + 1.f) * 0.5f * screenSize.x, (ndc.y + 1.f) * 0.5f * screenSize.y, local.z};
}

namespace {
bool Usable(const Camera& c) {
    return c.enabled() && c.gameObject().activeInHierarchy() && !c.gameObject().IsDestroying();
}
}  // namespace

Camera* Camera::Current(const World& world) {
    Camera* best = nullptr;
    for (GameObject* go : world.objects())
        go->ForEachComponent<Camera>([&](Camera& c) {
            // The strict comparison lets an equal depth leave the earlier find in place.
            if (Usable(c) && (!best || c.depth > best->depth)) best = &c;
        });
    return best;
}

Camera* Camera::Main(const World& world) {
    for (GameObject* go : world.objects())
        if (go->tag() == "MainCamera") {
            Camera* found = nullptr;
            go->ForEachComponent<Camera>([&](Camera& c) {
                if (!found && Usable(c)) found = &c;
            });
            // A tagged object without a usable camera does not end the search; later tagged
            // objects still get their chance.
            if (found) return found;
        }
    return nullptr;
}

// ---------------------------------------------------------------- cameras that draw into a texture

namespace {
constexpr int kMaxTargetSize = 4096;
}  // namespace

std::optional<std::string> RenderTarget::Validate() const {
    if (texture.empty()) return "field \"texture\": expected the name of a texture";
    if (width < 1 || width > kMaxTargetSize || height < 1 || height > kMaxTargetSize)
        return "fields \"width\" and \"height\": expected pixels from 1 to " + std::to_string(kMaxTargetSize);
    return std::nullopt;
}

const RenderTarget* TargetOf(const Camera& camera) {
    // Disabled targets are passed over, so switching the component off returns its camera to the
    // screen.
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
