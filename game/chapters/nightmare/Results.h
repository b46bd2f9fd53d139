#pragma once
// "NightmareFinish": the player out of the house at last. The closing walker
// (tagged "Bot") reaches the trigger that brings up the results: the play time,
// the traps sprung, "WIN!", and the buttons to rate the game and to go back to
// the menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <string>


namespace game {

class NightmareFinal : public engine::Behaviour {
    OLDHOUSE_TYPE(NightmareFinal)
public:
    engine::Ref<engine::Canvas> _Canvas;
    void Fields(engine::FieldBinder& f) override { f("_Canvas", _Canvas); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
};

class NightmareFinalTrigger : public engine::Behaviour {
    OLDHOUSE_TYPE(NightmareFinalTrigger)
public:
    engine::ObjectRef _UI;  // the results, hidden until the walker arrives
    void Fields(engine::FieldBinder& f) override { f("_UI", _UI); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

class NightmareFinalUI : public engine::Behaviour {
    OLDHOUSE_TYPE(NightmareFinalUI)
public:
    static constexpr float kMenuAfter = 0.1f;

    engine::Ref<engine::Text> _Rate, _MainMenu, _Time, _Traps, _TextWin;
    void Fields(engine::FieldBinder& f) override {
        f("_Rate", _Rate)("_MainMenu", _MainMenu)("_Time", _Time)("_Traps", _Traps)("_TextWin", _TextWin);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void _ClickRate();
    void _ClickMainMenu();

    // Whole minutes, a colon and the remaining whole seconds in two digits: "2:05".
    static std::string FormatTime(double seconds);

private:
    bool leaving_ = false;
};

}  // namespace game
