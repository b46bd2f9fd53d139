#include "game/core/Install.h"

#include "engine/core/World.h"
#include "engine/data/Records.h"
#include "engine/input/Input.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PlayerSettings.h"

namespace game {

void Install(engine::World& world) {
    // Dumps and state hashes of a run include the whole shared record.
    engine::RegisterRecord("VariblesGlobal", &VariblesGlobal::Fields);

    // The look stick's drags reach the movement script through the shared state:
    // set on each drag of its handle, cleared when a finger goes down on it and
    // when it lifts. The movement script reads and clears Moved itself.
    if (auto* input = world.system<engine::Input>())
        input->onLookStickMoved = [](bool moved) { VariblesGlobal::Moved = moved; };

    // The player's desktop settings: volumes, brightness, keys, captions.
    playersettings::ApplyToWorld(world);
}

}  // namespace game
