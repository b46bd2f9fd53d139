/*
 * Registers the light with its named toggle operation and turns its text and number fields into
 * checked values the renderer can switch on.
 */
#include "engine/render/Light.h"

#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(Light)
OLDHOUSE_OPERATION(Light, Toggle)

std::optional<std::string> Light::Validate() const {
    if (lightType != "directional" && lightType != "point" && lightType != "spot")
        return "field \"lightType\": expected one of directional, point, spot, got \"" + lightType + "\"";
    // Comparisons are negated so that NaN, which fails every comparison, is rejected too.
    if (!(range > 0.f)) return "field \"range\": expected a distance above 0";
    if (!(intensity >= 0.f)) return "field \"intensity\": expected 0 or more";
    if (!(spotAngle > 0.f && spotAngle < 180.f)) return "field \"spotAngle\": expected degrees between 0 and 180";
    return std::nullopt;
}

Light::Kind Light::kind() const {
    if (lightType == "directional") return Kind::Directional;
    if (lightType == "spot") return Kind::Spot;
    // Any other text counts as a point light.
    return Kind::Point;
}

}  // namespace engine
