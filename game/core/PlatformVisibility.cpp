/*
 * Each behaviour switches its object off in Start or leaves it as it is; nothing here switches one
 * back on. Any _Device other than exactly "mobile" counts as not a phone.
 */
#include "game/core/PlatformVisibility.h"

#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"

namespace game {

namespace {
bool OnPhone() { return VariblesGlobal::_Device == "mobile"; }
}  // namespace

void HideMobile::Start() {
    if (OnPhone()) gameObject().SetActive(false);
}

void HidePC::Start() {
    if (!OnPhone()) gameObject().SetActive(false);
}

void HideIosAndroid::Start() { gameObject().SetActive(false); }

OLDHOUSE_REGISTER(HideMobile)
OLDHOUSE_REGISTER(HidePC)
OLDHOUSE_REGISTER(HideIosAndroid)

}  // namespace game
