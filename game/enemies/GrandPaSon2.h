#pragma once
// The New Year grandfather. He roams between the "SpawnSon" points, searching
// 5 s at each, and sees only ahead: 20 m along his eyes, 70 degrees either
// side, and from any side only within 3 m, where he turns but never grabs. The
// alarms call him to the player (_State2 1), at a run when it is far; the
// fireworks send him to their point (_PositionGo2, _State2 2). A bullet lays
// him down for 3 s (30 s after the fifth SMG hit), even while the player hides.
#include "game/enemies/SonGrandfatherBase.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

class GrandPaSon2 : public SonGrandfatherBase {
    OLDHOUSE_TYPE(GrandPaSon2)
public:
    static constexpr float kSightRay = 20.f;
    static constexpr float kCone = 70.f;       // half-angle of what he sees ahead
    static constexpr float kNotice = 3.f;      // turned to from any side this close
    static constexpr float kArrive = 1.f;
    static constexpr float kSearchTime = 5.f;
    static constexpr float kGrab = 0.4f;       // on his face before the kick
    static constexpr float kFarAlarm = 20.f;   // beyond this an alarm makes him run...
    static constexpr float kVeryFarAlarm = 30.f;
    static constexpr float kRun = 6.f;         // ...this fast
    static constexpr float kSprint = 9.f;      // or, beyond kVeryFarAlarm, this fast
    static constexpr float kBurst = 0.5f;      // for this long
    static constexpr float kStill = 1e-5f;     // a frame's move below this is none at all
    // States besides the shared ones.
    static constexpr int kSetOff = 0;
    static constexpr int kWalking = 100;
    static constexpr int kSearching = 101;
    // Commands.
    static constexpr int kComeToPlayer = 1;
    static constexpr int kGoToPoint = 2;

    static inline int _State2 = 0;
    static inline engine::Vec3 _PositionGo2{0.f};

    // Set on his template.
    engine::Ref<engine::AudioSource> _AudioSource;
    engine::Ref<engine::NavMeshAgent> _NavMeshAgent;
    engine::ObjectRef _CameraGrandPA;
    engine::Ref<engine::Animator> _Animator;

    engine::Vec3 _PositionGo{0.f};
    engine::Vec3 _DefaultPosition{0.f};  // "PosGrandPaSon": home after a capture and when stuck
    engine::Vec3 _PositionOld{0.f};
    engine::Vec3 _CameraGrandPApos{0.f};
    engine::Vec3 _CameraGrandPArot{0.f};
    std::vector<engine::Vec3> ArrayPoinstSon;
    // His own names for the fields every grandparent has.
    engine::ObjectRef& _Player = Player;
    std::string& _AnimT2 = AnimT2;
    int& _State = State;
    float& _TimerSee = TimerSee;
    float& _TimerSearch = TimerSearch;
    float& _TimerZastryala = TimerZastryala;
    float& _TimerDie = TimerDie;
    float& _TimerAttack = TimerAttack;
    float& _TimerAttackOfftime = TimerAttackOfftime;
    int& _BulletSMG = BulletSMG;

    GrandPaSon2();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    engine::Vec3& WalkTarget() override { return _PositionGo; }

    // His pace for the mode.
    void _SetSpeed();
    // Another "SpawnSon" point than the current target if a few draws find one; none: the origin.
    engine::Vec3 _GetNewPoint();

protected:
    engine::Animator* AnimatorInUse() const override;

private:
    void WatchMovement();
    void Look();
    void Remember();
    void TakeCommand();
    void StateStep();
    engine::Routine PaceBackLater();
};

}  // namespace game
