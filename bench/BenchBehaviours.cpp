/*
 * Registers each behaviour the header declares, once, in a single translation unit.
 */
#include "BenchBehaviours.h"

#include "engine/core/TypeRegistration.h"

namespace bench {

OLDHOUSE_REGISTER(BenchCounter)
OLDHOUSE_REGISTER(BenchIdle)
OLDHOUSE_REGISTER(BenchSpinner)
OLDHOUSE_REGISTER(BenchSwitch)
OLDHOUSE_REGISTER(BenchZone)

}  // namespace bench
