#include "game/frontend/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PanelLookup.h"
#include "game/frontend/PanelSetup.h"
#include "game/frontend/SceneFlow.h"
#include "game/items/HudButtons.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(PauseMenu)
OLDHOUSE_OPERATION(PauseMenu, OpenPause)
OLDHOUSE_REGISTER(PanelPause)
OLDHOUSE_OPERATION(PanelPause, Resume)
OLDHOUSE_OPERATION(PanelPause, Settings)
OLDHOUSE_OPERATION(PanelPause, MainMenu)

namespace {

bool OnPhone() { return VariblesGlobal::_Device == "mobile"; }

}  // namespace

void PauseMenu::Lookups(engine::LookupBinder& l) const { l.Template("UI/PanelPause").Optional().Object("Canvas"); }

// Start toggles, as it does in most games; Escape comes through the HUD's back binding.
void PauseMenu::Update() {
    if (OnPhone()) return;
    const auto* input = world().system<engine::Input>();
    if (!input || !input->GetGamepadButtonDown(engine::GamepadButton::Start)) return;
    if (auto* panel = _PanelPause.Get() ? _PanelPause.Get()->GetComponent<PanelPause>() : nullptr)
        panel->Resume();
    else
        OpenPause();
}

void PauseMenu::OpenPause() {
    if (OnPhone() || _PanelPause) return;
    engine::GameObject* panel = Instantiate("UI/PanelPause", Find("Canvas"));
    if (!panel) return;
    panel->SetName("PanelPause");
    _PanelPause = panel;
}

// Stopped from the moment it exists, so nothing moves in the frame it opens.
void PanelPause::Awake() {
    savedTimeScale = world().time().timeScale;
    world().time().timeScale = 0.f;
}

void PanelPause::Start() {
    panel::SetLabel(panel::FindPart(*this, "TextPauseMainMenu"), VariblesGlobalText::Text31);
    panel::FreeCursor(world());
}

// Late, so it wins over mouse look, which takes the cursor back on a click.
void PanelPause::LateUpdate() { panel::FreeCursor(world()); }

// However the panel goes, the game must not stay frozen.
void PanelPause::OnDestroy() {
    if (world().time().timeScale == 0.f) world().time().timeScale = savedTimeScale > 0.f ? savedTimeScale : 1.f;
}

bool PanelPause::settingsOpen() const { return FindObjectOfType<PanelSetup>() != nullptr; }

void PanelPause::Resume() {
    if (settingsOpen()) return;  // the settings in front answer first
    DeactivateAndDestroy(&gameObject());
    world().time().timeScale = savedTimeScale > 0.f ? savedTimeScale : 1.f;
    panel::CaptureCursor(world());
}

// The settings panel of the HUD, opened over this one; closing it comes back here.
void PanelPause::Settings() {
    if (auto* ico = FindObjectOfType<IcoSetup>()) {
        ico->ShowSetup();
        return;
    }
    if (engine::GameObject* setup = Instantiate("UI/PanelSetup", Find("Canvas"))) setup->SetName("PanelSetup");
}

// As the settings panel's main-menu button does from a chapter; the menu wants a free cursor.
void PanelPause::MainMenu() {
    world().time().timeScale = 1.f;
    flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
    flow::LoadSceneAfter(*this, "main", 0.f);
    DeactivateAndDestroy(&gameObject());
    panel::FreeCursor(world());
}

void PanelPause::Lookups(engine::LookupBinder& l) const {
    l.Object("TextPauseMainMenu").Template("UI/PanelSetup").Optional().Object("Canvas");
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

}  // namespace game
