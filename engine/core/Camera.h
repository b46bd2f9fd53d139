#pragma once
// A viewpoint. Of all enabled cameras on active objects that draw to the
// screen, the one with the highest depth draws the world and turns screen
// points into rays, so a death camera or a cabinet camera takes over the view
// just by being switched on.
// Screen points are in pixels from the bottom-left corner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    OLDHOUSE_TYPE(Camera)
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    // Layers this camera leaves out (a cut-scene camera that must not show the
    // player's own body or the enemies); every layer is drawn by default.
    std::vector<std::string> hiddenLayers;
    void Fields(FieldBinder& f) override {
        f("fieldOfView", fieldOfView)("near", nearClipPlane)("far", farClipPlane)("depth", depth)(
            "background", backgroundColor)("hiddenLayers", hiddenLayers);
    }
    std::optional<std::string> Validate() const override;

    // Leaves a declared layer out from now on; false for a name nobody declared.
    bool HideLayer(std::string_view layerName);
    // One bit per hidden layer (bit n: layer n).
    uint32_t HiddenLayerMask() const;
    bool DrawsLayer(int layer) const;

    // World to view space (looking down -Z, as GL expects).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Ray ScreenPointToRay(const Vec2& screenPoint, const Vec2& screenSize) const;
    // Pixels from the bottom-left, and the distance in front of the camera (negative: behind).
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;

    // Enabled, on an active object, highest depth (first created wins a tie),
    // monitor cameras included; the screen's camera is ScreenCamera below.
    static Camera* Current(const World& world);
    // The first enabled camera tagged "MainCamera".
    static Camera* Main(const World& world);
};

// On a camera's object: that camera draws into the named texture instead of the
// screen (a surveillance monitor; the mesh that shows it is a RenderTargetView,
// render/RenderTarget.h). Here beside the camera because which camera the screen
// shows, and so where taps aim and where the listener stands, depends on it.
class RenderTarget : public Component {
    OLDHOUSE_TYPE(RenderTarget)
public:
    std::string texture;
    int width = 256;
    int height = 256;
    void Fields(FieldBinder& f) override { f("texture", texture)("width", width)("height", height); }
    std::optional<std::string> Validate() const override;
};

// The render target of a camera, when it has an enabled one.
const RenderTarget* TargetOf(const Camera& camera);
// The camera that draws the screen: Camera::Current's rule among the cameras
// that do not draw into a texture.
Camera* ScreenCamera(const World& world);

}  // namespace engine
