/*
 * Fills the ending scene's labels from the totals in VariblesGlobal, shows a message twice and
 * brings up the finish panel on a timer. GSF_Controller does its immediate work in Start and
 * leaves the timed steps to the Later coroutine; its two button operations open the store page or
 * go back to the scene "main". Both guard figures turn through the same FacePlayer helper, one
 * from its first Update, the other only once it has walked to its point. The camera's door
 * operation shares no state with the rest.
 */
#include "game/chapters/gameSquid/Results.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

#include <cmath>
#include <cstdio>

namespace game {

OLDHOUSE_REGISTER(GSF_Controller)
OLDHOUSE_REGISTER(GSF_GrandPa)
OLDHOUSE_REGISTER(GSF_Granny)
OLDHOUSE_REGISTER(GSF_Camera)
OLDHOUSE_OPERATION(GSF_Controller, _RateGame)
OLDHOUSE_OPERATION(GSF_Controller, _MainMenu)
OLDHOUSE_OPERATION(GSF_Camera, _OpenDoors)

namespace {

using VG = VariblesGlobal;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// The null for other modes makes Later skip the icon. The paths are the ones Lookups declares as
// templates, so a new icon has to be added in both places.
const char* ModeIcon(int mode) {
    switch (mode) {
        case 0: return "UI/icoGhost";
        case 2: return "UI/icoDevil";
        case 3: return "UI/IcoChick";
        default: return nullptr;  // classic shows none
    }
}

}  // namespace

// ---------------------------------------------------------------- GSF_Controller

void GSF_Controller::Fields(engine::FieldBinder& f) {
    f("_Canvas", _Canvas)("_PanelFinish", _PanelFinish)("_TextMain", _TextMain)("_TextRate", _TextRate);
    f("_TextDeath", _TextDeath)("_TextTime", _TextTime);
}

void GSF_Controller::Lookups(engine::LookupBinder& l) const {
    l.Template("UI/infoboxTextV2").Template("UI/PanelBlackWhite");
    l.Template("UI/icoGhost").Template("UI/icoDevil").Template("UI/IcoChick");
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

std::string GSF_Controller::FormatTime(double seconds) {
    // Rounded once, so 59.6 s reads "00:01:00" rather than sixty seconds.
    const long long total = seconds > 0.0 ? std::llround(seconds) : 0;
    char text[32];
    // For example, 3725.4 rounds to 3725: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5 give
    // "01:02:05". Zero and negative times give "00:00:00". Two digits are a minimum, so 100 hours
    // or more just widen the first part.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void GSF_Controller::Start() {
    // Published before anything else, so that code going through the global canvas rather than a
    // field gets this scene's one.
    VG::_Canvas = _Canvas;
    SetText(_TextMain, VariblesGlobalText::Text31);
    SetText(_TextRate, VariblesGlobalText::Text30);
    SetText(_TextDeath, std::to_string(VG::Death));
    SetText(_TextTime, FormatTime(VG::TimeGamePlay));
    // Hidden with its texts already set; Later shows it again.
    if (engine::GameObject* panel = _PanelFinish.Get()) panel->SetActive(false);
    SayWon();
    Instantiate("UI/PanelBlackWhite", _Canvas.Get());
    flow::RequestInterstitial();
    StartCoroutine(Later());
}

void GSF_Controller::SayWon() {
    // The text is handed over through a global, not as an argument, so it is set before the box is
    // created, and set again for the repeat.
    VG::infoboxText = "Granny: " + VariblesGlobalText::Text113;
    Instantiate("UI/infoboxTextV2", _Canvas.Get());
}

engine::Routine GSF_Controller::Later() {
    co_await engine::WaitForSeconds(kRepeatMessage);
    SayWon();
    // Waits only the remainder, 15 - 2 = 13 s, so the panel comes 15 s after Start. kPanelAfter
    // must therefore not be smaller than kRepeatMessage.
    co_await engine::WaitForSeconds(kPanelAfter - kRepeatMessage);
    if (engine::GameObject* panel = _PanelFinish.Get()) panel->SetActive(true);
    if (const char* icon = ModeIcon(VG::GameMode)) Instantiate(icon, _Canvas.Get());
}

void GSF_Controller::_RateGame() { GameConfig::Open(GameConfig::Address::StorePage); }

void GSF_Controller::_MainMenu() {
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas);
    // The loading panel goes up first; the 0.2 s delay gives it time to be drawn before the scene
    // changes.
    flow::LoadSceneAfter(*this, "main", kMenuDelay);
}

// ---------------------------------------------------------------- the watchers

void GSF_Watcher::FacePlayer() {
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // allows 4 * 0.02 = 0.08 radians, about 4.6 degrees. Without a player reference the figure
    // keeps its heading.
    if (const engine::GameObject* player = _FirstPersonController.Get())
        squid::TurnFlatTowards(transform(), player->transform().position(), kTurnRadians * time().deltaTime);
}

void GSF_GrandPa::Fields(engine::FieldBinder& f) {
    f("_PointGo", _PointGo)("_FirstPersonController", _FirstPersonController)("_State", _State)("AnimT2", AnimT2);
}

void GSF_GrandPa::Start() { StartCoroutine(WalkLater()); }

engine::Routine GSF_GrandPa::WalkLater() {
    co_await engine::WaitForSeconds(kStartDelay);
    SetAnimate("walk");
    WalkTo(_PointGo);
}

void GSF_GrandPa::Update() {
    const engine::GameObject* point = _PointGo.Get();
    // State 0 means not yet arrived, and 1 is final, so the switch to "idle" happens once. Without
    // a point he stays in state 0 and does not turn.
    if (_State == 0 && point && engine::Distance(transform().position(), point->transform().position()) <= kArrived) {
        SetAnimate("idle");
        _State = 1;
    }
    // A separate test rather than an else, so the turning starts in the very frame of the arrival.
    if (_State == 1) FacePlayer();
}

// ---------------------------------------------------------------- GSF_Camera

void GSF_Camera::_OpenDoors() {
    // Both turns are relative to the door's present rotation and go about the world's vertical;
    // the opposite signs swing the two leaves opposite ways.
    if (engine::GameObject* door = _Door1.Get()) door->transform().Rotate(engine::axis::Up, 90.f, engine::Space::World);
    if (engine::GameObject* door = _Door2.Get()) door->transform().Rotate(engine::axis::Up, -90.f, engine::Space::World);
}

}  // namespace game
