#pragma once
// The panels a death leaves on screen: the life-lost panel of the bot
// chapters, the dead panel, and the game-over panel of the bad endings.
#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

// A panel with a button: the pointer stays free while it is open (the chapter
// locks it for mouse look every frame), and closing it hands the pointer back
// to mouse look on desktops before the panel goes.
class PointerPanel : public engine::Behaviour {
public:
    void Update() override;

protected:
    void ClosePanel();
};

// "E/UI/CanvasLifeMinus": pauses the game, shakes the lives picture for
// shakeDuration, then takes one life and only then offers the close button.
class CanvasLifeMinus : public PointerPanel {
    OLDHOUSE_TYPE(CanvasLifeMinus)
public:
    static constexpr const char* kCloseFade = "E/UI/CanvasBlackWhite";
    engine::ObjectRef _Button;
    engine::Ref<engine::Text> _TextButton;
    engine::Ref<engine::Text> _Lifes;
    engine::ObjectRef _imgLifes;
    engine::ObjectRef _Sound;
    float shakeIntensity = 4.f;
    float shakeDuration = 3.f;
    engine::Vec3 originalPosition{0.f};
    void Fields(engine::FieldBinder& f) override {
        f("_Button", _Button)("_TextButton", _TextButton)("_Lifes", _Lifes)("_imgLifes", _imgLifes)(
            "_Sound", _Sound)("shakeIntensity", shakeIntensity)("shakeDuration", shakeDuration);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void _Close();

private:
    engine::Routine AskForAd();
    engine::Routine ShakeThenTakeLife();
};

// "You are dead!" with a close button that comes after about 3 s.
class CanvasDead : public PointerPanel {
    OLDHOUSE_TYPE(CanvasDead)
public:
    engine::Ref<engine::Text> _Text;
    engine::Ref<engine::Text> _TextClose;
    engine::ObjectRef _Button;
    void Fields(engine::FieldBinder& f) override { f("_Text", _Text)("_TextClose", _TextClose)("_Button", _Button); }
    void Start() override;
    void _Close();

private:
    engine::Routine ShowButtonLater();
};

// "UI/PanelDeath": "Game Over", and after TimerLeft the button back to the menu.
class PanelDeath : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelDeath)
public:
    static constexpr const char* kMenuScene = "main";
    float TimerLeft = 5.f;
    engine::ObjectRef bMainMenu;
    engine::Ref<engine::Text> _GameOver;
    void Fields(engine::FieldBinder& f) override { f("TimerLeft", TimerLeft)("_GameOver", _GameOver); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void MainMenu();
};

}  // namespace game
