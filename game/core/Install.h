#pragma once
// Everything the game hooks into an engine world, in one place. The executable
// and every game test fixture call it once for each world, before a scene loads.
// Game parts reach each other through the shared records, named events
// (EventManager) and `instance` handles; only what the engine must call back
// into the game is listed here.

namespace engine {
class World;
}

namespace game {

void Install(engine::World& world);

}  // namespace game
