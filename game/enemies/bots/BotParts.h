#pragma once
// The small pieces around the bots: the scene markers they look for by type,
// the body volume that makes two bumping bots take turns, and the behaviour
// that hides an object on an animation's request.
#include "engine/core/Behaviour.h"

namespace game {

class BotController;

// Puts an object and everything under it on the "Enemy" layer: where the live
// bots' figures belong, so the cut-scene cameras can leave them out. The
// figure templates themselves stay on the default layer, so a cut-scene can
// show the same figure.
void PutOnEnemyLayer(engine::GameObject& root);

// A waypoint of the bots' patrol; a scene needs at least two.
class PointBot : public engine::Behaviour {
    OLDHOUSE_TYPE(PointBot)
};

// Where the zombie grandfather starts and goes back to after a kill (the first one counts).
class SpawnGrandpa : public engine::Behaviour {
    OLDHOUSE_TYPE(SpawnGrandpa)
};

// The same for the zombie grandmother, and for the spider that bursts out where it was moved.
class SpawnGranny : public engine::Behaviour {
    OLDHOUSE_TYPE(SpawnGranny)
};

// On a trigger volume of a bot's body, tagged "Enemy". When two tracking bots
// touch, the one farther from the player waits 3 s and lets the nearer one go first.
class BotControllerBody : public engine::Behaviour {
    OLDHOUSE_TYPE(BotControllerBody)
public:
    static constexpr float kWaitAfterBump = 3.f;

    engine::Ref<BotController> _botController;  // found above the volume when the template sets none

    void Fields(engine::FieldBinder& f) override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

// Hides one object when an animation event asks (_HideObj).
class ModelsHideObj : public engine::Behaviour {
    OLDHOUSE_TYPE(ModelsHideObj)
public:
    engine::ObjectRef _Obj;
    void Fields(engine::FieldBinder& f) override { f("_Obj", _Obj); }
    void _HideObj();
};

}  // namespace game
