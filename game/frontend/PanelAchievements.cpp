/*
 * Fills the panel from one table when it starts, then shows one of its two pages at a time. Start
 * must find the pages before anything can switch them, and both the page buttons and reopening go
 * through ShowPage. Lookups declares its names from the same table that Start reads, so a new row
 * serves both.
 */
#include "game/frontend/PanelAchievements.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PanelLookup.h"
#include "game/text/VariblesGlobalText.h"

#include <array>

namespace game {

OLDHOUSE_REGISTER(PanelAchievements)
OLDHOUSE_OPERATION(PanelAchievements, ClickPage1Y)
OLDHOUSE_OPERATION(PanelAchievements, ClickPage2Y)
OLDHOUSE_OPERATION(PanelAchievements, DisabledAll)

namespace {

// One row of the panel. The flag and text are held by pointer, so their values are read when Start
// runs; copies made during static initialisation could be taken before the strings in another
// source file were constructed.
struct Achievement {
    const int* earned;
    const std::string* text;
    const char* textObject;
    const char* tickObject;
};

// The order is the panel's: the texts do not follow the flags' numbering.
const std::array<Achievement, 8> kAchievements{{
    {&VariblesGlobal::Achievement1, &VariblesGlobalText::Text58, "TextAchive1", "Acheck1"},
    {&VariblesGlobal::Achievement2, &VariblesGlobalText::Text60, "TextAchive2", "Acheck2"},
    {&VariblesGlobal::Achievement3, &VariblesGlobalText::Text59, "TextAchive3", "Acheck3"},
    {&VariblesGlobal::Achievement4, &VariblesGlobalText::Text61, "TextAchive4", "Acheck4"},
    {&VariblesGlobal::Achievement5, &VariblesGlobalText::Text63, "TextAchive5", "Acheck5"},
    {&VariblesGlobal::Achievement6, &VariblesGlobalText::Text64, "TextAchive6", "Acheck6"},
    {&VariblesGlobal::Achievement7, &VariblesGlobalText::Text65, "TextAchive7", "Acheck7"},
    {&VariblesGlobal::Achievement8, &VariblesGlobalText::Text72, "TextAchive8", "Acheck8"},
}};

}  // namespace

// Texts and ticks are set while both pages still show, then page 1 is chosen.
void PanelAchievements::Start() {
    tPage1 = panel::FindPart(*this, "Apage1");
    tPage2 = panel::FindPart(*this, "Apage2");
    for (const Achievement& a : kAchievements) {
        panel::SetLabel(panel::FindPart(*this, a.textObject), *a.text);
        // Any value but 0 keeps the tick. An unearned one is destroyed instead of hidden, so
        // turning pages cannot bring it back.
        if (*a.earned == 0) DeactivateAndDestroy(panel::FindPart(*this, a.tickObject));
    }
    ClickPage1Y();
}

void PanelAchievements::OnEnable() {
    // Until Start has run tPage1 is empty, and Start chooses the first page itself; the guard
    // leaves that first opening to it.
    if (tPage1) ClickPage1Y();
}

void PanelAchievements::ShowPage(const engine::ObjectRef& page) {
    // Hides both pages before showing the wanted one, so the result is the same whichever page was
    // open, even when it is the same page.
    for (const engine::ObjectRef* each : {&tPage1, &tPage2})
        if (engine::GameObject* go = each->Get()) go->SetActive(false);
    if (engine::GameObject* go = page.Get()) go->SetActive(true);
}

void PanelAchievements::ClickPage1Y() { ShowPage(tPage1); }
void PanelAchievements::ClickPage2Y() { ShowPage(tPage2); }

void PanelAchievements::DisabledAll() { gameObject().SetActive(false); }

void PanelAchievements::Lookups(engine::LookupBinder& l) const {
    l.Object("Apage1").Object("Apage2");
    for (const Achievement& a : kAchievements) l.Object(a.textObject).Object(a.tickObject);
}

}  // namespace game
