/*
 * Runs the results scene in three parts. One behaviour publishes the scene's canvas in
 * VariblesGlobal and puts the fade on it, a trigger keeps the results hidden until a collider
 * tagged "Bot" enters, and the results panel fills its labels from the play time and trap count
 * kept in VariblesGlobal. Its buttons open the store page or load the menu.
 */
#include "game/chapters/nightmare/Results.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

#include <cmath>
#include <cstdio>

namespace game {

OLDHOUSE_REGISTER(NightmareFinal)
OLDHOUSE_REGISTER(NightmareFinalTrigger)
OLDHOUSE_REGISTER(NightmareFinalUI)
OLDHOUSE_OPERATION(NightmareFinalUI, _ClickRate)
OLDHOUSE_OPERATION(NightmareFinalUI, _ClickMainMenu)

namespace {

using VG = VariblesGlobal;

constexpr const char* kFade = "UI/PanelBlackWhite";

// An unassigned label is skipped, so a scene may leave some out.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void NightmareFinal::Lookups(engine::LookupBinder& l) const { l.Template(kFade); }

void NightmareFinal::Start() {
    engine::Canvas* canvas = _Canvas.Get();
    // Must come before the fade is created, which takes its parent from this global; without a
    // canvas the global becomes null.
    VG::_Canvas = canvas ? &canvas->gameObject() : nullptr;
    Instantiate(kFade, VG::_Canvas.Get());
}

void NightmareFinalTrigger::Start() {
    if (engine::GameObject* ui = _UI.Get()) ui->SetActive(false);
}

void NightmareFinalTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Bot")) return;
    if (engine::GameObject* ui = _UI.Get()) ui->SetActive(true);
}

std::string NightmareFinalUI::FormatTime(double seconds) {
    // Fractions are dropped, and zero, negative or NaN times give 0. For example 125.9 becomes
    // 125, shown as "2:05"; there is no hours part, so 3725 shows as "62:05".
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void NightmareFinalUI::Lookups(engine::LookupBinder& l) const {
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

void NightmareFinalUI::Start() {
    SetText(_Rate, VariblesGlobalText::Text30);
    SetText(_MainMenu, VariblesGlobalText::Text31);
    SetText(_TextWin, VariblesGlobalText::Text29);
    SetText(_Traps, std::to_string(VG::_TrapCols));
    SetText(_Time, FormatTime(VG::TimeGamePlay));
}

void NightmareFinalUI::_ClickRate() { GameConfig::Open(GameConfig::Address::StorePage); }

void NightmareFinalUI::_ClickMainMenu() {
    if (leaving_) return;
    // Further taps during the delay would otherwise each start another load.
    leaving_ = true;
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas, /*named=*/false);
    flow::LoadSceneAfter(*this, "main", kMenuAfter);
}

}  // namespace game
