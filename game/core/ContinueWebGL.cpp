#include "game/core/ContinueWebGL.h"

#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"

namespace game {

void ContinueWebGL::ClickContinue() {
    VariblesGlobal::GameContinue = true;
    // Under the scene's canvas when it has one, so the overlay draws with the UI.
    Instantiate("E/UI/CanvasLoading", Find("Canvas"));
    StartCoroutine(_LoadGame());
}

engine::Routine ContinueWebGL::_LoadGame() {
    // Like every scene change, the overlay stays up a moment before the load.
    co_await engine::WaitForSeconds(2);
    world().LoadScene("Game");
}

OLDHOUSE_REGISTER(ContinueWebGL)

void ContinueWebGL::Lookups(engine::LookupBinder& l) const {
    l.Template("E/UI/CanvasLoading").Optional().Object("Canvas");
}

}  // namespace game
