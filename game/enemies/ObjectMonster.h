#pragma once
// The toilet monster: a toilet or a barrel of the toilet chapter that trembles
// as the player comes near. In the outer band (13 to 20 m) it gives a light
// one-second tremble every five seconds; in the inner band (11 to 13 m) it
// shakes hard without pause, and a player who stays there five seconds makes
// it either burst (when the spawner's count says one is due) or sink away.
// Beyond 15 m the wait starts over; between 13 and 15 it holds. A player who
// comes within 11 m makes it burst at once, and bursting lets the spider
// grandmother out. Beyond 33 m it simply goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class ObjectMonster : public engine::Behaviour {
    OLDHOUSE_TYPE(ObjectMonster)
public:
    static inline engine::Ref<ObjectMonster> instance;

    static constexpr float kInnerNear = 11.f, kInnerFar = 13.f;  // hard shaking, the wait counts
    static constexpr float kOuterFar = 20.f;                     // light tremble beyond kInnerFar
    static constexpr float kResetBeyond = 15.f;                  // the wait starts over
    static constexpr float kGoneBeyond = 33.f;
    static constexpr float kWaitToAct = 5.f;
    static constexpr float kSinkSpeed = 0.3f;    // metres per second
    static constexpr float kSinkSeconds = 3.f;
    static constexpr const char* kStones = "_Brackenhold/Stones";
    static constexpr const char* kGiblets = "E/FX/GibletExplodeDirt";
    static constexpr const char* kSpider = "_Brackenhold/GrannySpider";

    float maxRotation = 3.f;  // degrees, each axis
    float duration = 1.f;     // of one shake
    engine::Quat originalRotation{1.f, 0.f, 0.f, 0.f};
    engine::ObjectRef _SpawnPoint;  // the scene's first SpawnGranny marker
    float _Time = 0.f;              // game time of the last shake decision
    float _Interval = 5.f;
    int _State = 0;                 // 0 lurking, 1 sinking, 2 burst
    float _TimeState1 = 0.f;
    bool _ProcessShake = false;
    float _TimerAttack = 0.f;       // seconds spent in the inner band

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bursts: stones, crashes, giblets, and the spider where it stood.
    void _AttackMonster();

private:
    engine::Routine Shake();
    void StartShake();
};

}  // namespace game
