#include "game/items/MeHuman.h"

#include "engine/core/TypeRegistration.h"

namespace game {

OLDHOUSE_REGISTER(MeHuman)

}  // namespace game
