/*
 * Runs the panels shown after a win: they fill in their labels, offer the store page and lead back
 * to the menu. Leaving takes two steps, first a loading overlay and then the scene load, with
 * kMenuDelay for PanelWin and CanvasWinWindows and no delay for the finish panels.
 * CanvasWinWindows also holds back its button and asks for an ad on a timer, both through
 * AfterSeconds, and shows the time played.
 */
#include "game/results/WinPanels.h"

#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

#include <cmath>
#include <cstdio>

namespace game {

OLDHOUSE_REGISTER(PanelWin)
OLDHOUSE_REGISTER(CanvasWinWindows)
OLDHOUSE_REGISTER(CanvasFinish3)
OLDHOUSE_REGISTER(FinishUi)
OLDHOUSE_OPERATION(PanelWin, _RateGame)
OLDHOUSE_OPERATION(PanelWin, _MainMenu)
OLDHOUSE_OPERATION(CanvasWinWindows, _Close)
OLDHOUSE_OPERATION(CanvasFinish3, ButtonMainMenu)
OLDHOUSE_OPERATION(CanvasFinish3, RateGame)
OLDHOUSE_OPERATION(FinishUi, ButtonMainMenu)
OLDHOUSE_OPERATION(FinishUi, RateGame)

namespace {

constexpr const char* kMenuScene = "main";

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// Accepts null, so the result of Find can be passed in unchecked.
void SetTextOf(engine::GameObject* object, const std::string& text) {
    if (engine::Text* t = object ? object->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void OpenStorePage() { GameConfig::Open(GameConfig::Address::StorePage); }

// The callback is a plain function pointer, so the lambdas passed in cannot capture and get the
// panel as an argument. self is only a reference inside the coroutine: the panel must still exist
// when the wait ends.
engine::Routine AfterSeconds(float seconds, void (*then)(CanvasWinWindows&), CanvasWinWindows& self) {
    co_await engine::WaitForSeconds(seconds);
    then(self);
}

}  // namespace

// ---------------------------------------------------------------- PanelWin

void PanelWin::Awake() {
    SetText(_TextWin, VariblesGlobalText::Text29);
    SetText(_TextMain, VariblesGlobalText::Text31);
    SetText(_TextRate, VariblesGlobalText::Text30);
}

void PanelWin::_RateGame() { OpenStorePage(); }

void PanelWin::_MainMenu() {
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas, false);
    flow::LoadSceneAfter(*this, kMenuScene, kMenuDelay);
}

// ---------------------------------------------------------------- CanvasWinWindows

std::string CanvasWinWindows::FormatPlayTime(double seconds) {
    // Fractions are dropped and anything not above zero counts as 0. For example 3725.9 becomes
    // 3725, which is 1 hour, 2 minutes and 5 seconds, printed as 01:02:05. Hours do not wrap:
    // 360000 seconds gives 100:00:00.
    const long long t = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", t / 3600, t % 3600 / 60, t % 60);
    return buffer;
}

void CanvasWinWindows::Awake() {
    // Hidden before the timers start, so the panel cannot be closed until kButtonDelay has passed.
    if (engine::GameObject* button = _Button.Get()) button->SetActive(false);
    // Asked for whether or not one is loaded; the facade knows what to do without one.
    StartCoroutine(AfterSeconds(kAdDelay, [](CanvasWinWindows&) { flow::RequestInterstitial(); }, *this));
    StartCoroutine(AfterSeconds(kButtonDelay, [](CanvasWinWindows& self) {
        if (engine::GameObject* button = self._Button.Get()) button->SetActive(true);
    }, *this));
    // The running game time, not the chapter's: the bot chapters never reset it.
    SetText(textTime, VariblesGlobalTextConst::_T[38] + " " + FormatPlayTime(time().time));
}

// The chapter locked the cursor for mouse look; the buttons need it back.
void CanvasWinWindows::Update() {
    if (auto* input = world().system<engine::Input>()) {
        input->SetCursorLocked(false);
        input->SetCursorVisible(true);
    }
}

void CanvasWinWindows::_Close() {
    // A second press while the menu loads would only stack overlays.
    if (closing_) return;
    // Not reset in _Close, as the menu scene is already on its way.
    closing_ = true;
    flow::ShowCanvasLoading(*this);
    flow::LoadSceneAfter(*this, kMenuScene, kMenuDelay);
    Instantiate("E/Sounds/UI/click");
}

// ---------------------------------------------------------------- CanvasFinish3, FinishUi

void FinishPanel::ButtonMainMenu() {
    // The overlay goes up before the load is requested, so it is in place even though the delay is
    // zero.
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName, true);
    flow::LoadSceneAfter(*this, kMenuScene, 0.f);
}

void FinishPanel::RateGame() { OpenStorePage(); }

void CanvasFinish3::Start() {
    SetText(TextRate, VariblesGlobalText::Text30);
    // These two labels are found by name, unlike TextRate, which is a reference; a missing one is
    // skipped.
    SetTextOf(Find("TextMain"), VariblesGlobalText::Text31);
    SetTextOf(Find("FinishText"), VariblesGlobalText::Text29);
}

void PanelWin::Lookups(engine::LookupBinder& l) const {
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

// Mirrors what _Close creates: the loading canvas and the click sound.
void CanvasWinWindows::Lookups(engine::LookupBinder& l) const {
    flow::DeclareCanvasLoading(l);
    l.Sound("E/Sounds/UI/click");
}

void FinishPanel::Lookups(engine::LookupBinder& l) const {
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

void CanvasFinish3::Lookups(engine::LookupBinder& l) const {
    // The override replaces the base version, so without this call the loading panel used by
    // ButtonMainMenu would go undeclared.
    FinishPanel::Lookups(l);
    l.Object("TextMain").Object("FinishText");
}

}  // namespace game
