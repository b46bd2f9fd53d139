#include "game/ads/ADSclass.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistration.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/VariblesGlobal.h"

namespace game {

void ADSclass::CloseLoadingOverlay() { ADSTarnwick::_LoadingDestroy = true; }

void ADSclass::GrantReward() {
    // The facade may be gone already (scene change while the video played).
    if (ADSTarnwick* facade = ADSTarnwick::instance.Get()) facade->_GetReward();
}

void ADSclass::DebugLog(std::string_view line) {
    if (VariblesGlobal::_DEBUG) engine::Log::Info(line);
}

OLDHOUSE_REGISTER(ADSclass)

}  // namespace game
