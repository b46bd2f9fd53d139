#pragma once
// The ladder the player climbs: a click at its foot creates the climbing
// camera, which carries the view up the ladder and then puts the player at the
// top ("tp_ladder"). One climb at a time, and only from below.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>

namespace game {

class ladder : public ClickItem {
    OLDHOUSE_TYPE(ladder)
public:
    static constexpr float kTopOfTheClimb = 3.f;  // a player this high is already up

    engine::Vec3 CameraLadderDefaultPos{0.f};  // where the climb starts, set when it starts
    engine::ObjectRef mCamera;                 // the climb under way, if any
    // Which climbing camera this scene's ladder makes.
    std::string climbCamera = "CameraLaddern";

    ladder();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;
};

// The climbing camera: rises 0.9 m/s up to 6 m with a slight drift in x, and
// after 4 s puts the player at "tp_ladder" and goes.
class CameraLadderDefaultPos : public engine::Behaviour {
    OLDHOUSE_TYPE(CameraLadderDefaultPos)
public:
    static constexpr float kClimbSeconds = 4.f;
    static constexpr float kTopHeight = 6.f;
    static constexpr float kClimbSpeed = 0.9f;   // m/s
    static constexpr float kDriftGrowth = 0.003f;  // per second, added to x each frame

    engine::ObjectRef tp_ladder;
    engine::ObjectRef Player;
    float Height = 0.f;
    float Xpos = 0.f;
    float TimeLeft = kClimbSeconds;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override { l.Object("tp_ladder").Object("FPSController"); }
    void Start() override;
    void Update() override;

private:
    void ArriveAtTheTop();
};

}  // namespace game
