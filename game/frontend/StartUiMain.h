#pragma once
// The main menu: fills the text tables, clears what a chapter left in hand,
// slides the grandfather, the grandmother and the dog in as a short intro and
// then shows the second panel; its buttons lead into the game, the store, the
// maker's channels, the gallery and the side panels.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class StartUiMain : public engine::Behaviour {
    OLDHOUSE_TYPE(StartUiMain)
public:
    engine::ObjectRef _PanelLaguage;
    engine::ObjectRef _PanelAchievements;
    engine::Ref<engine::Text> _TextVersion;
    engine::Ref<engine::Text> TextStart;
    engine::Ref<engine::Text> TextSetting;
    engine::ObjectRef Panel2;
    engine::ObjectRef imgMa;
    engine::ObjectRef imgPa;
    engine::ObjectRef GermanDog;
    float Timer2 = 3.f;
    float MaX = 0.f;
    float PaX = 0.f;
    float DogY = 0.f;
    float Speed = 0.f;
    int State1 = 0;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Button handlers.
    void StartGame();
    void ShowPolicy();
    void RateGame();
    void _MoreGame();
    void ExitApp();
    void Disqord();
    void _TikTok();
    void Youtube();
    void Telegram();
    void Instagram();
    void infoCharacters();
    void ShowAchivments();
    void HideAchivements();
    void ShowLanguagePanel();
};

// Sits on the Telegram button: the channel is only for Russian-speaking
// players, so everywhere else the button goes as the menu opens.
class Social : public engine::Behaviour {
    OLDHOUSE_TYPE(Social)
public:
    engine::ObjectRef _buttonTG;
    void Fields(engine::FieldBinder& f) override { f("_buttonTG", _buttonTG); }
    void Awake() override;
    void RemoveButton();
};

}  // namespace game
