/*
 * Registers CountingAds with the engine's type registry under its name.
 */
#include "CountingAds.h"

#include "engine/core/TypeRegistration.h"

namespace game::testing {

OLDHOUSE_REGISTER(CountingAds)

}  // namespace game::testing
