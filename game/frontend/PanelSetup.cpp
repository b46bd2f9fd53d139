#include "game/frontend/PanelSetup.h"

#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PanelLookup.h"
#include "game/frontend/PlayerSettings.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

#include <cmath>
#include <cstdio>

namespace game {

OLDHOUSE_REGISTER(PanelSetup)
OLDHOUSE_OPERATION(PanelSetup, SensPlus)
OLDHOUSE_OPERATION(PanelSetup, SensMinus)
OLDHOUSE_OPERATION(PanelSetup, CloseSetup)
OLDHOUSE_OPERATION(PanelSetup, ButtonMainMenu)

namespace sensitivity {

namespace {

// Worked in doubles so 0.7 + 0.05 lands on 0.75 and not a hair beside it;
// nearbyint rounds halves to even.
float TwoDecimals(double value) { return static_cast<float>(std::nearbyint(value * 100.0) / 100.0); }

}  // namespace

float Plus(float value) {
    const float next = TwoDecimals(static_cast<double>(value) + kStep);
    return next > kJumpAbove ? kCeiling : next;
}

float Minus(float value) {
    const float next = TwoDecimals(static_cast<double>(value) - kStep);
    return next <= 0.f ? kFloor : next;
}

std::string Text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace sensitivity

namespace {

// The main menu goes by both spellings: the first scene loads "Main", every
// other loader "main".
bool IsMainMenu(const std::string& scene) { return scene == "main" || scene == "Main"; }

}  // namespace

// Paused from the moment it exists, so nothing moves in the frame it opens.
void PanelSetup::Awake() {
    savedTimeScale = world().time().timeScale;
    if (const auto* input = world().system<engine::Input>()) cursorWasLocked = input->cursorLocked();
    world().time().timeScale = 0.f;
    sceneName = world().activeSceneName();
}

void PanelSetup::Start() {
    SensTitle = panel::FindPart(*this, "TextTitleSens");
    SensText = panel::FindPart(*this, "TextSensitivity");
    panel::SetLabel(SensTitle.Get(), VariblesGlobalText::Text24);
    panel::SetLabel(panel::FindPart(*this, "MainMenuText"), VariblesGlobalText::Text31);
    ShowValue();
}

// Late, so it wins over mouse look, which takes the cursor back on a click.
void PanelSetup::LateUpdate() { panel::FreeCursor(world()); }

// However the panel goes (closed, or with its scene), the game must not stay
// frozen by it: the time scale outlives scenes. A pause behind it keeps its own.
void PanelSetup::OnDestroy() {
    if (world().time().timeScale == 0.f) world().time().timeScale = savedTimeScale;
}

void PanelSetup::ShowValue() { panel::SetLabel(SensText.Get(), sensitivity::Text(VariblesGlobal::Sensitivity)); }

void PanelSetup::SensPlus() {
    VariblesGlobal::Sensitivity = sensitivity::Plus(VariblesGlobal::Sensitivity);
    ShowValue();
    Remember();
}

void PanelSetup::SensMinus() {
    VariblesGlobal::Sensitivity = sensitivity::Minus(VariblesGlobal::Sensitivity);
    ShowValue();
    Remember();
}

// A desktop player's sensitivity is kept with their other settings; the phone's lives for the run.
void PanelSetup::Remember() {
    if (VariblesGlobal::_Device == "mobile") return;
    playersettings::Current().sensitivity = VariblesGlobal::Sensitivity;
    playersettings::Changed(world());
}

// The cursor goes back to what it was: captured in a chapter being played,
// free on the main menu (captured there, no menu button would answer again).
void PanelSetup::Resume() {
    world().time().timeScale = savedTimeScale;
    if (VariblesGlobal::_Device != "mobile" && cursorWasLocked) panel::CaptureCursor(world());
}

void PanelSetup::CloseSetup() {
    DeactivateAndDestroy(&gameObject());
    Resume();
}

// The chapter resumes before the scene changes, so the loading overlay's own
// timers and the next scene do not start out frozen. The panel goes at once
// either way: left standing for the rest of the frame it would free the
// cursor again after it was captured.
void PanelSetup::ButtonMainMenu() {
    if (IsMainMenu(sceneName)) {
        CloseSetup();
        return;
    }
    savedTimeScale = 1.f;
    cursorWasLocked = false;  // the menu is played with a free cursor
    world().time().timeScale = 1.f;
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
    flow::LoadSceneAfter(*this, "main", 0.f);
    CloseSetup();
    panel::FreeCursor(world());
}

void PanelSetup::Lookups(engine::LookupBinder& l) const {
    l.Object("TextTitleSens").Object("TextSensitivity").Object("MainMenuText");
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

}  // namespace game
