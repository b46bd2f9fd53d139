#pragma once
// The panels that end a chapter: a "win" title, a way back to the main menu
// and, on most, a button to rate the game on its store page.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The prologue's win panel, created under the HUD canvas.
class PanelWin : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelWin)
public:
    static constexpr float kMenuDelay = 0.2f;

    engine::Ref<engine::Text> _TextWin, _TextMain, _TextRate;
    void Fields(engine::FieldBinder& f) override { f("_TextWin", _TextWin)("_TextMain", _TextMain)("_TextRate", _TextRate); }
    void Lookups(engine::LookupBinder& l) const override;

    void Awake() override;
    void _RateGame();
    void _MainMenu();
};

// The bot chapters' win screen: the play time, an interstitial after a second,
// and a close button that only comes up once the ad has had its chance.
class CanvasWinWindows : public engine::Behaviour {
    OLDHOUSE_TYPE(CanvasWinWindows)
public:
    static constexpr float kAdDelay = 1.f;
    static constexpr float kButtonDelay = 3.f;
    static constexpr float kMenuDelay = 1.f;

    engine::ObjectRef _Button;
    engine::Ref<engine::Text> textTime;
    void Fields(engine::FieldBinder& f) override { f("_Button", _Button)("textTime", textTime); }
    void Lookups(engine::LookupBinder& l) const override;

    void Awake() override;
    void Update() override;
    void _Close();

    // "hh:mm:ss" of whole seconds; the hours take as many digits as they need.
    static std::string FormatPlayTime(double seconds);

private:
    bool closing_ = false;
};

// The finale scenes' results panels; both go back to the menu at once.
class FinishPanel : public engine::Behaviour {
public:
    void Lookups(engine::LookupBinder& l) const override;
    void ButtonMainMenu();
    void RateGame();
};

class CanvasFinish3 : public FinishPanel {
    OLDHOUSE_TYPE(CanvasFinish3)
public:
    engine::Ref<engine::Text> TextRate;
    void Fields(engine::FieldBinder& f) override { f("TextRate", TextRate); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
};

class FinishUi : public FinishPanel {
    OLDHOUSE_TYPE(FinishUi)
};

}  // namespace game
