#pragma once
// The main menu's language panel: one button per language. A choice stores the
// language's name and reloads the main menu, whose start fills both text
// tables again in that language. The choice lasts for this run only.
#include "engine/core/Behaviour.h"

#include <string_view>

namespace game {

class ChangeLanguage : public engine::Behaviour {
    OLDHOUSE_TYPE(ChangeLanguage)
public:
    void aEnglish();
    void aRussian();
    void aGerman();
    void aTurkish();
    void aSpanish();
    void aJapanese();
    void aPortuguese();
    void aChines();
    void aArabskii();
    void aKoreiskii();
    void aSlovak();
    // Forgets both tables' fill and reloads the main menu.
    void BackButon();

private:
    void Choose(std::string_view language);
};

}  // namespace game
