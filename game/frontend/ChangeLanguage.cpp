/*
 * Stores the language picked on the menu's panel and returns to the main menu. Each language
 * button passes a fixed name to Choose, which writes VariblesGlobal::SelectLanguage and then goes
 * on through BackButon. The choice has to be stored before the reload, since the tables are
 * refilled from it.
 */
#include "game/frontend/ChangeLanguage.h"

#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(ChangeLanguage)
OLDHOUSE_OPERATION(ChangeLanguage, aEnglish)
OLDHOUSE_OPERATION(ChangeLanguage, aRussian)
OLDHOUSE_OPERATION(ChangeLanguage, aGerman)
OLDHOUSE_OPERATION(ChangeLanguage, aTurkish)
OLDHOUSE_OPERATION(ChangeLanguage, aSpanish)
OLDHOUSE_OPERATION(ChangeLanguage, aJapanese)
OLDHOUSE_OPERATION(ChangeLanguage, aPortuguese)
OLDHOUSE_OPERATION(ChangeLanguage, aChines)
OLDHOUSE_OPERATION(ChangeLanguage, aArabskii)
OLDHOUSE_OPERATION(ChangeLanguage, aKoreiskii)
OLDHOUSE_OPERATION(ChangeLanguage, aSlovak)
OLDHOUSE_OPERATION(ChangeLanguage, BackButon)

void ChangeLanguage::aEnglish() { Choose("English"); }
void ChangeLanguage::aRussian() { Choose("Russian"); }
void ChangeLanguage::aGerman() { Choose("German"); }
void ChangeLanguage::aTurkish() { Choose("Turkish"); }
void ChangeLanguage::aSpanish() { Choose("Spanish"); }
void ChangeLanguage::aJapanese() { Choose("Japanese"); }
void ChangeLanguage::aPortuguese() { Choose("Portuguese"); }
// The stored name, not the method's name, is what selects the language: aChines stores "Chinese",
// aArabskii "Arabic" and aKoreiskii "Korean".
void ChangeLanguage::aChines() { Choose("Chinese"); }
void ChangeLanguage::aArabskii() { Choose("Arabic"); }
void ChangeLanguage::aKoreiskii() { Choose("Korean"); }
void ChangeLanguage::aSlovak() { Choose("Slovak"); }

void ChangeLanguage::Choose(std::string_view language) {
    VariblesGlobal::SelectLanguage = language;
    BackButon();
}

// The tables fill once per run; clearing the flags is what lets the menu's
// start fill them again, in whatever SelectLanguage says now.
void ChangeLanguage::BackButon() {
    // Also runs when the player goes back without choosing; SelectLanguage is then unchanged, and
    // the tables refill in the same language.
    ClearTextTables();
    flow::LoadSceneAfter(*this, "main", 0.f);
}

}  // namespace game
