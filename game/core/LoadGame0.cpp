/*
 * Sets up the registries and text tables on one host object, in a free function so that a
 * bootstrap other than LoadGame0 can run the same steps.
 */
#include "game/core/LoadGame0.h"

#include "engine/core/TypeRegistration.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void InstallRegistries(engine::GameObject& host) {
    // Setting the instance here is all that PrefabManager::_Initialization would do, so that call
    // is left out.
    PrefabManager::instance = host.AddComponent<PrefabManager>();
    host.AddComponent<EventManager>()->_Initialization();
    VariblesGlobalText::_Initialization();
    VariblesGlobalTextConst::_Initialization();
    // The bot chapters read the mode by name.
    VariblesGlobal::_GameMode = GameModeName(VariblesGlobal::GameMode);
}

void LoadGame0::Awake() { InstallRegistries(gameObject()); }

OLDHOUSE_REGISTER(LoadGame0)

}  // namespace game
