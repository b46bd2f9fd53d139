/*
 * Plays the shared winning end of a bot chapter: it silences the player's listener, sets the win
 * state, hides the HUD, then creates the fade and the cut-scene. The window follows from a
 * coroutine, so the call returns before it appears. A missing player or HUD skips its own step and
 * the ending still plays.
 */
#include "game/chapters/promo/BotWinEnding.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookups.h"
#include "engine/core/Routine.h"
#include "game/core/Constants.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/FPSController.h"
#include "game/player/death/OverlayTemplates.h"

namespace game::promo {

namespace {

// The coroutine holds a reference to the behaviour across the wait and uses it afterwards to
// create the window.
engine::Routine ShowWinWindowAfter(engine::Behaviour& by, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    by.Instantiate(kWinWindow);
}

}  // namespace

void DeclareBotWinEnding(engine::LookupBinder& l, const std::string& cutScene) {
    l.Template(kWinFade).Template(cutScene).Template(kWinWindow);
}

void PlayBotWinEnding(engine::Behaviour& by, const std::string& cutScene, const std::optional<Staging>& at,
                      float windowAfterSeconds) {
    if (FPSController* player = FPSController::instance.Get()) {
        // The cut-scene's camera listens from now on.
        if (engine::AudioListener* ears = player->_AudioListener.Get()) ears->SetEnabled(false);
        player->PlayerState = PlayerStateConstants::Win;
    }
    if (engine::GameObject* hud = VariblesGlobal::_Canvas.Get()) hud->SetActive(false);
    CreateRegistered(by, kWinFade);
    if (at)
        by.Instantiate(cutScene, at->position, at->rotation);
    else
        by.Instantiate(cutScene);
    by.StartCoroutine(ShowWinWindowAfter(by, windowAfterSeconds));
}

}  // namespace game::promo
