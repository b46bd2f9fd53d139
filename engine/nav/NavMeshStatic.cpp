/*
 * Registers the marker component's type; its one field is in the header.
 */
#include "engine/nav/NavMeshStatic.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(NavMeshStatic)

}  // namespace engine
