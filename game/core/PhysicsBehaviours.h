#pragma once
// Behaviours that give their object a physics body for a while: things that
// pop out of a broken box or a present fall, roll and then lie still again.
#include "engine/core/Behaviour.h"

namespace game {

// Solid and falling for TimerLeft seconds; a trigger volume turns solid for
// that time and back into a trigger afterwards.
class mRigidBody : public engine::Behaviour {
    OLDHOUSE_TYPE(mRigidBody)
public:
    float TimerLeft = 0.f;
    int StateCollider = 0;  // 1 when the box collider was a trigger volume
    void Fields(engine::FieldBinder& f) override { f("TimerLeft", TimerLeft)("StateCollider", StateCollider); }
    void Start() override;
    void Update() override;
};

class _PhysicsObject : public engine::Behaviour {
    OLDHOUSE_TYPE(_PhysicsObject)
public:
    float TimeLeft = 2.f;
    void Fields(engine::FieldBinder& f) override { f("TimeLeft", TimeLeft); }
    void Start() override;

private:
    engine::Routine RemoveBodyLater();
};

}  // namespace game
