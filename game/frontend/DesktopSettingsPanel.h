#pragma once
// The desktop half of the settings panel ("UI/PanelSetupDesktop"): beside the
// sensitivity row it shares with the phone panel, it builds one row per
// setting on four pages behind tabs (Game, Video, Audio, Controls), so the
// panel never runs off the screen. Every change takes effect at once and is
// saved. A key row waits for the next key; a key another action has is refused
// and the status line says which action has it; Escape gives up the wait.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/frontend/SettingsRows.h"

#include <string>

namespace game {

class DesktopSettingsPanel : public engine::Behaviour {
    OLDHOUSE_TYPE(DesktopSettingsPanel)
public:
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void ShowPage(settingsrows::Page page);
    // A row's arrows (-1, +1), by row name.
    void Step(std::string_view row, int direction);
    // Starts waiting for a key for this action.
    void BeginRebind(std::string_view action);
    // What the waiting row does with a key: bound, or refused with a reason.
    void KeyPressed(engine::Key key);
    bool waitingForKey() const { return !rebinding_.empty(); }

private:
    void SuspendBack(bool suspended);
    void BuildTabs();
    void BuildRows();
    void BuildKeys();
    void Refresh();
    void SetStatus(std::string text);

    std::string rebinding_;  // the action waiting for a key, or empty
    settingsrows::Page page_ = settingsrows::Page::Game;
    engine::ObjectRef backButton_;  // the Close the back binding presses, while a key row waits
};

}  // namespace game
