#include "game/enemies/HumanMa.h"

#include "engine/core/TypeRegistration.h"
#include "game/enemies/HumanMaNightmare.h"

namespace game {

OLDHOUSE_REGISTER(HumanMa)
OLDHOUSE_REGISTER(HumanMaNightmare)

}  // namespace game
