#pragma once
// The yard's gate and the way out. The gate stands open until the player is
// in (TriggerCloseVorota): then it shuts, its red lock shows and the first
// skeletons rise. The red lock (RedLockH) opens to "KeyRed" alone and ends
// the chapter. A pumpkin on a spring swings at the player and drops
// (halloweenScream1).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>

namespace game {

class TriggerCloseVorota : public engine::Behaviour {
    OLDHOUSE_TYPE(TriggerCloseVorota)
public:
    static constexpr float kTurn = 110.f;
    static constexpr int kFirstSkeletons = 4;

    engine::ObjectRef Zabor1, Zabor2, lockRed;
    engine::Vec3 DefPos1{0.f}, DefPos2{0.f};
    int State = 0;
    std::string _SoundDoor;

    void Fields(engine::FieldBinder& f) override { f("State", State)("_SoundDoor", _SoundDoor); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

class RedLockH : public ClickItem {
    OLDHOUSE_TYPE(RedLockH)
public:
    int State = 0;  // 1 once opened

    RedLockH();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
    void LoadFinish();
};

class halloweenScream1 : public engine::Behaviour {
    OLDHOUSE_TYPE(halloweenScream1)
public:
    static constexpr float kPush = 50.f;
    static constexpr float kDropAfter = 3.f;

    engine::ObjectRef Player;
    engine::ObjectRef Pumpkin;  // hangs from its spring: a body that gravity does not pull
    float TimerLeft = 0.f;

    void Fields(engine::FieldBinder& f) override { f("Pumpkin", Pumpkin)("TimerLeft", TimerLeft); }
    void Lookups(engine::LookupBinder& l) const override { l.Object("FPSController"); }
    void Start() override;
    void Update() override;
};

}  // namespace game
