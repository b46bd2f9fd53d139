#include "game/chapters/nightmare/Intro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"

#include <filesystem>
#include <string>

namespace game {

OLDHOUSE_REGISTER(NightmareStart)

namespace {

constexpr const char* kFade = "UI/PanelBlackWhite";
constexpr const char* kMenu = "main";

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
    flow::LoadSceneAfter(*this, ChapterToLoad(), kLoadAfter);
}

// The stored chapter is outside input of a kind: a name with no scene behind it
// takes the player back to the menu rather than leaving the intro stuck on its
// loading panel.
std::string NightmareStart::ChapterToLoad() const {
    std::error_code ec;
    if (std::filesystem::is_regular_file(world().scenes().Path(VariblesGlobal::LoadScene), ec))
        return VariblesGlobal::LoadScene;
    engine::Log::Warning("NightmareStart: no chapter " + engine::QuoteUntrusted(VariblesGlobal::LoadScene) +
                         " to play in Nightmare mode; back to the menu");
    return kMenu;
}

}  // namespace game
