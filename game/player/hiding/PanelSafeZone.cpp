/*
 * Fills the rating panel's four labels from the text table and answers its store and close
 * buttons.
 */
#include "game/player/hiding/PanelSafeZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/text/VariblesGlobalText.h"

#include <string>
#include <string_view>

namespace game {

OLDHOUSE_REGISTER(PanelSafeZone)
OLDHOUSE_OPERATION(PanelSafeZone, RateIt)
OLDHOUSE_OPERATION(PanelSafeZone, CloseRate)

void PanelSafeZone::Start() {
    using T = VariblesGlobalText;
    // Each row pairs an object name with a reference to a table string, so nothing is copied. A
    // name that is not found, or an object without a Text component, is skipped and the other
    // labels are still filled.
    const struct {
        std::string_view label;
        const std::string& text;
    } labels[] = {{"TextRateZone68", T::Text33}, {"TextRateSafe", T::Text34}, {"TextRateSafe2", T::Text35},
                  {"TextCloseBtn", T::Text32}};
    for (const auto& l : labels)
        if (engine::GameObject* object = Find(l.label))
            if (auto* text = object->GetComponent<engine::Text>()) text->SetText(l.text);
}

void PanelSafeZone::RateIt() { GameConfig::Open(GameConfig::Address::StorePage); }

void PanelSafeZone::CloseRate() {
    // Relies on the name HelpSafeZona2::Enter gives the panel; when no object has it, nothing
    // happens.
    if (engine::GameObject* panel = Find("PanelSafeZone")) DeactivateAndDestroy(panel);
}

void PanelSafeZone::Lookups(engine::LookupBinder& l) const {
    // The same four names as in Start's table, so a label added there belongs here too.
    for (const char* label : {"TextRateZone68", "TextRateSafe", "TextRateSafe2", "TextCloseBtn"}) l.Object(label);
    l.Optional().Object("PanelSafeZone");  // the panel closes itself by the name it was given
}

}  // namespace game
