#include "game/chapters/nightmare/Intro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/ChapterPlaceholder.h"
#include "game/frontend/SceneFlow.h"

namespace game {

OLDHOUSE_REGISTER(NightmareStart)

namespace {

constexpr const char* kFade = "UI/PanelBlackWhite";

}  // namespace

void NightmareStart::Lookups(engine::LookupBinder& l) const {
    l.Template(kFade);
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

void NightmareStart::Start() {
    engine::Canvas* canvas = _Canvas.Get();
    VariblesGlobal::_Canvas = canvas ? &canvas->gameObject() : nullptr;
    Instantiate(kFade, VariblesGlobal::_Canvas.Get());
}

void NightmareStart::Update() {
    if (leaving_) return;
    _TimerStart -= time().deltaTime;
    if (_TimerStart > 0.f) return;
    leaving_ = true;
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas, /*named=*/false);
    // The stored chapter is outside input of a kind: a name with no scene behind
    // it takes the player to the stand-in scene rather than failing the load.
    flow::LoadSceneAfter(*this, ChapterPlaceholder::SceneOrPlaceholder(world(), VariblesGlobal::LoadScene), kLoadAfter);
}

}  // namespace game
