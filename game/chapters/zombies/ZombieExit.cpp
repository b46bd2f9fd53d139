#include "game/chapters/zombies/ZombieExit.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/Primitives.h"
#include "game/chapters/zombies/FuseBox.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/FPSController.h"
#include "game/player/death/OverlayTemplates.h"

namespace game {

OLDHOUSE_REGISTER(ZombieExit)

namespace {
constexpr const char* kFade = "E/UI/CanvasBlackWhite";

engine::Routine ShowWindowAfter(float seconds, ZombieExit& exit) {
    co_await engine::WaitForSeconds(seconds);
    exit.Instantiate(ZombieExit::kWinWindow);
}
}  // namespace

void ZombieExit::Fields(engine::FieldBinder& f) {
    f("_FuseBox", _FuseBox)("_Promo", _Promo)("_WindowAfter", _WindowAfter)("_Won", _Won);
}

void ZombieExit::Lookups(engine::LookupBinder& l) const {
    l.Template(kFade).Template(_Promo).Template(kWinWindow);
}

void ZombieExit::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) _Win();
}

bool ZombieExit::_Win() {
    FPSController* player = FPSController::instance.Get();
    if (_Won || !player || player->PlayerState != "norm") return false;
    if (const ZombieFuseBox* box = _FuseBox.Get(); box && !box->Complete()) return false;
    _Won = true;
    player->PlayerState = "win";
    if (engine::AudioListener* listener = player->_AudioListener.Get()) listener->SetEnabled(false);
    if (engine::GameObject* hud = VariblesGlobal::_Canvas.Get()) hud->SetActive(false);
    CreateRegistered(*this, kFade);
    Instantiate(_Promo);
    StartCoroutine(ShowWindowAfter(_WindowAfter, *this));
    return true;
}

}  // namespace game
