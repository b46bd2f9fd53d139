#pragma once
// "gameSquidFinish": the guards look at the winner, the grandmother says so,
// and after a while the panel with the play time, the deaths, the mode icon
// and the buttons (main menu, rate) comes up.
#include "engine/core/Object.h"
#include "game/chapters/gameSquid/SquidKit.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class GSF_Controller : public engine::Behaviour {
    OLDHOUSE_TYPE(GSF_Controller)
public:
    static constexpr float kRepeatMessage = 2.f;
    static constexpr float kPanelAfter = 15.f;
    static constexpr float kMenuDelay = 0.2f;
    engine::ObjectRef _Canvas, _PanelFinish;
    engine::Ref<engine::Text> _TextMain, _TextRate, _TextDeath, _TextTime;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

    void _RateGame();
    void _MainMenu();
    // "hh:mm:ss", the seconds rounded.
    static std::string FormatTime(double seconds);

private:
    void SayWon();
    engine::Routine Later();
};

// Turns upright towards the player at up to 4 radians per second.
class GSF_Watcher : public squid::Walker {
public:
    static constexpr float kTurnRadians = 4.f;
    engine::ObjectRef _FirstPersonController;

protected:
    void FacePlayer();
};

class GSF_GrandPa : public GSF_Watcher {
    OLDHOUSE_TYPE(GSF_GrandPa)
public:
    static constexpr float kStartDelay = 3.f;
    static constexpr float kArrived = 1.f;
    engine::ObjectRef _PointGo;

    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;

private:
    engine::Routine WalkLater();
};

class GSF_Granny : public GSF_Watcher {
    OLDHOUSE_TYPE(GSF_Granny)
public:
    void Fields(engine::FieldBinder& f) override { f("_FirstPersonController", _FirstPersonController); }
    void Update() override { FacePlayer(); }
};

class GSF_Camera : public engine::Behaviour {
    OLDHOUSE_TYPE(GSF_Camera)
public:
    engine::ObjectRef _Door1, _Door2;
    void Fields(engine::FieldBinder& f) override { f("_Door1", _Door1)("_Door2", _Door2); }
    void _OpenDoors();
};

}  // namespace game
