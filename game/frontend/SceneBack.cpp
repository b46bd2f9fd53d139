/*
 * Loads the scene named in a bound field as soon as the Back operation runs.
 */
#include "game/frontend/SceneBack.h"

#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

namespace game {

OLDHOUSE_REGISTER(SceneBack)
OLDHOUSE_OPERATION(SceneBack, Back)

void SceneBack::Back() { world().LoadScene(scene); }

}  // namespace game
