/*
 * Offers the brightness question on a first start and handles its answer. BrightnessCheck creates
 * the panel; each step then changes the shared settings, applies them and redraws the symbols and
 * value. Continue records the answer and removes the panel.
 */
#include "game/frontend/PanelBrightness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PanelLookup.h"
#include "game/frontend/PlayerSettings.h"
#include "game/frontend/SettingsRows.h"

#include <cmath>
#include <string>

namespace game {

OLDHOUSE_REGISTER(BrightnessCheck)
OLDHOUSE_REGISTER(PanelBrightness)
OLDHOUSE_OPERATION(PanelBrightness, BrightnessMinus)
OLDHOUSE_OPERATION(PanelBrightness, BrightnessPlus)
OLDHOUSE_OPERATION(PanelBrightness, Continue)

void BrightnessCheck::Start() {
    if (VariblesGlobal::_Device == "mobile" || !playersettings::FirstStart()) return;
    if (engine::GameObject* panel = Instantiate("UI/PanelBrightness")) panel->SetName("PanelBrightness");
}

void PanelBrightness::Lookups(engine::LookupBinder& l) const {
    l.Object("Symbol1").Object("Symbol2").Object("Symbol3").Object("TextBrightnessValue");
}

void PanelBrightness::Start() { Show(); }

void PanelBrightness::BrightnessMinus() { Step(-1); }
void PanelBrightness::BrightnessPlus() { Step(+1); }

void PanelBrightness::Step(int direction) {
    // The result of Find is used without a check, so the settings rows must keep one called
    // "brightness". The step edits Current() in place, and Changed then applies it, before Show
    // reads it back.
    settingsrows::Find("brightness")->step(playersettings::Current(), direction);
    playersettings::Changed(world());
    Show();
}

// The picture stands for the world: the symbols get the gamma the world's
// shaders will apply, so what the player sees here is what the house will look like.
void PanelBrightness::Show() {
    const float b = playersettings::Current().brightness;
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* symbol = panel::FindPart(*this, "Symbol" + std::to_string(i + 1)))
            if (auto* image = symbol->GetComponent<engine::Image>()) {
                // An exponent below 1 lifts dark levels: at brightness 1 the level 0.05 stays
                // 0.05, at 2 it becomes its square root, about 0.22.
                const float level = std::pow(kSymbolLevels[i], 1.f / b);
                image->color = engine::Color(level, level, level, 1.f);
            }
    panel::SetLabel(panel::FindPart(*this, "TextBrightnessValue"), settingsrows::Find("brightness")->show(playersettings::Current()));
}

void PanelBrightness::Continue() {
    // Needed even if no step was made: it writes the file whose presence stops the question at the
    // next launch.
    playersettings::MarkCalibrated();
    DeactivateAndDestroy(&gameObject());
}

}  // namespace game
