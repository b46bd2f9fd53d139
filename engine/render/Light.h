#pragma once
// A light as scene data. The renderer reads it every frame, so a behaviour that
// changes `color` or `intensity` sees the room change on the next draw.
// Directional and spot lights shine along their object's forward (+Z) axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class Light : public Component {
    OLDHOUSE_TYPE(Light)
public:
    enum class Kind : uint8_t { Directional, Point, Spot };

    // directional, point, spot. Data files say "lightType": "type" already names the component.
    std::string lightType = "point";
    Color color{1.f};
    float intensity = 1.f;
    float range = 10.f;      // point and spot: no light beyond this distance
    float spotAngle = 30.f;  // spot: the full cone, degrees

    void Fields(FieldBinder& f) override {
        f("lightType", lightType)("color", color)("intensity", intensity)("range", range)("spotAngle", spotAngle);
    }
    std::optional<std::string> Validate() const override;

    Kind kind() const;
    // Switches the light off or on again; a wall switch's button calls it by name.
    void Toggle() { SetEnabled(!enabled()); }
};

}  // namespace engine
