/*
 * Handles the player entering either of two trigger volumes. The steam marks the player dead,
 * stages the death view, moves the body to the spawn point and raises the death event, then a
 * coroutine gives back control and the HUD. The exit starts the win ending once. Both rely on a
 * state set at the first touch to ignore further entries: the player's own state for steam, _State
 * for the exit.
 */
#include "game/chapters/Toilet/SteamAndExit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "game/chapters/promo/BotWinEnding.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/FPSController.h"
#include "game/player/death/Blood.h"
#include "game/player/death/OverlayTemplates.h"

namespace game {

OLDHOUSE_REGISTER(ToiletDeadZone)
OLDHOUSE_REGISTER(ToiletTriggerWin)

using VG = VariblesGlobal;

namespace {

void ShowHud(bool shown) {
    if (engine::GameObject* hud = VG::_Canvas.Get()) hud->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- ToiletDeadZone

void ToiletDeadZone::Lookups(engine::LookupBinder& l) const {
    l.Tag("Player").Template(kDeathCamera).Template(kLifeLost);
}

void ToiletDeadZone::OnTriggerEnter(engine::Collider& other) {
    FPSController* player = FPSController::instance.Get();
    if (!player || !other.gameObject().CompareTag("Player")) return;
    // A dead player is not scalded twice, and a winner is out of reach.
    if (player->PlayerState != PlayerStateConstants::Norm) return;
    // Set before anything else, so that another steam volume touched during the sequence is turned
    // away by the check above.
    player->PlayerState = PlayerStateConstants::Dead;
    player->_WhoKillMe = kKiller;
    ShowHud(false);
    // The death camera copies the eye's place and angle, so it must be made before the player is
    // moved, or it would show the spawn point instead.
    if (const engine::GameObject* eye = player->MainCamera.Get()) {
        const engine::Transform& view = eye->transform();
        if (engine::GameObject* camera = Instantiate(kDeathCamera, view.position(), view.rotation())) {
            auto* blood = camera->AddComponent<KillsAddBlood>();
            blood->_Count = kBloodSplashes;
            blood->_startTime = 0.f;
            blood->_endTime = kBloodSeconds;
        }
    }
    player->MovePlayerToSpawnPoint();
    EventManager::TriggerEvent(GameEvents::PlayerDead);
    StartCoroutine(BackToLife());
}

engine::Routine ToiletDeadZone::BackToLife() {
    // From here until the wait ends the player stays Dead and cannot be scalded again.
    co_await engine::WaitForSeconds(kBackToNorm);
    // The player is looked up afresh, since the one who died may be gone after the wait.
    if (FPSController* player = FPSController::instance.Get()) player->PlayerState = PlayerStateConstants::Norm;
    CreateRegistered(*this, kLifeLost);
    // The HUD returns 1.9 + 0.1 = 2 seconds after the scalding, just behind the life-lost panel.
    co_await engine::WaitForSeconds(kHudBack);
    ShowHud(true);
}

// ---------------------------------------------------------------- ToiletTriggerWin

void ToiletTriggerWin::Lookups(engine::LookupBinder& l) const {
    l.Tag("Player");
    promo::DeclareBotWinEnding(l, kCutScene);
}

void ToiletTriggerWin::OnTriggerEnter(engine::Collider& other) {
    if (_State != 0 || !other.gameObject().CompareTag("Player")) return;
    // Marked before the ending starts, so walking in and out of the exit cannot play it twice.
    _State = 1;
    // The shot is staged about the exit it is played at.
    promo::PlayBotWinEnding(*this, kCutScene, promo::Staging{transform().position(), transform().rotation()},
                            kWindowAfter);
}

}  // namespace game
