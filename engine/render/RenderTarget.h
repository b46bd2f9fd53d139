#pragma once
// Pictures drawn by one camera and shown on a mesh: surveillance monitors.
//
//   { "name": "CameraStreet", "components": [ { "type": "Camera" },
//       { "type": "RenderTarget", "texture": "street", "width": 256, "height": 256 } ] }
//   { "name": "ScreenCameraStreet", "mesh": { "shape": "box" },
//     "components": [ { "type": "RenderTargetView", "texture": "street" } ] }
//
// The camera half (RenderTarget, TargetOf, ScreenCamera) is in core/Camera.h.
// While its camera is on, the texture is redrawn every frame; switched off, the
// texture keeps the last picture, so a screen shows a snapshot until the next refresh.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

// On a mesh's object: the mesh shows the named texture; plain colour until it has been drawn.
class RenderTargetView : public Component {
    OLDHOUSE_TYPE(RenderTargetView)
public:
    std::string texture;
    void Fields(FieldBinder& f) override { f("texture", texture); }
    std::optional<std::string> Validate() const override;
};

}  // namespace engine
