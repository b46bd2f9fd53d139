#pragma once
// The main menu's achievements panel: eight achievements on two pages, each
// with its text from the table and a tick that stays only when the achievement
// was earned in this run. The page buttons switch pages; DisabledAll closes it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class PanelAchievements : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelAchievements)
public:
    void Lookups(engine::LookupBinder& l) const override;
    engine::ObjectRef tPage1;  // "Apage1"
    engine::ObjectRef tPage2;  // "Apage2"

    void Start() override;
    // Opened again from the menu: it opens on the first page.
    void OnEnable() override;

    void ClickPage1Y();
    void ClickPage2Y();
    // The close button: hides the panel; the menu shows it again.
    void DisabledAll();

private:
    void ShowPage(const engine::ObjectRef& page);
};

}  // namespace game
