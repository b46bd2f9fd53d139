#pragma once
// Pictures drawn by one camera and shown on a mesh: surveillance monitors.
//
//   { "name": "CameraStreet", "components": [ { "type": "Camera" },
//       { "type": "RenderTarget", "texture": "street", "width": 256, "height": 256 } ] }
//   { "name": "ScreenCameraStreet", "mesh": { "shape": "box" },
//     "components": [ { "type": "RenderTargetView", "texture": "street" } ] }
//
// While its camera is on, the texture is redrawn every frame; switched off, the
// texture keeps the last picture, so a screen shows a snapshot until the next refresh.
#include "engine/core/Component.h"

#include <string>

namespace engine {

class Camera;
class World;

// On a camera's object: that camera draws into the named texture instead of the screen.
class RenderTarget : public Component {
    OLDHOUSE_TYPE(RenderTarget)
public:
    std::string texture;
    int width = 256;
    int height = 256;
    void Fields(FieldBinder& f) override { f("texture", texture)("width", width)("height", height); }
    std::optional<std::string> Validate() const override;
};

// On a mesh's object: the mesh shows the named texture; plain colour until it has been drawn.
class RenderTargetView : public Component {
    OLDHOUSE_TYPE(RenderTargetView)
public:
    std::string texture;
    void Fields(FieldBinder& f) override { f("texture", texture); }
    std::optional<std::string> Validate() const override;
};

// The render target of a camera, when it has an enabled one.
const RenderTarget* TargetOf(const Camera& camera);
// The camera that draws the screen: Camera::Current's rule among the cameras
// that do not draw into a texture.
Camera* ScreenCamera(const World& world);

}  // namespace engine
