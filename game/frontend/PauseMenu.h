#pragma once
// The desktop pause: Escape (or the gamepad's Start) in a chapter opens the
// pause panel "UI/PanelPause" over the HUD. While it is open the world stands
// still as behind the settings panel (time scale 0, so the look and every
// timer stop), and the cursor is free; Resume, Escape or Start again give the
// game back. A phone has no pause of its own here: its path stays as it is.
//
// PauseMenu sits on the HUD's "PauseKey", the button the HUD canvas's back
// binding presses; PanelPause is the panel itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class PauseMenu : public engine::Behaviour {
    OLDHOUSE_TYPE(PauseMenu)
public:
    engine::ObjectRef _PanelPause;  // the open panel, if any
    void Lookups(engine::LookupBinder& l) const override;
    void Update() override;
    void OpenPause();
};

class PanelPause : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelPause)
public:
    float savedTimeScale = 1.f;
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Resume();
    void Settings();
    void MainMenu();

private:
    bool settingsOpen() const;
};

}  // namespace game
