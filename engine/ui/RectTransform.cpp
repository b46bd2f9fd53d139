/*
 * Registers the type; UiSystem computes the placement during its layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(RectTransform)

}  // namespace engine
