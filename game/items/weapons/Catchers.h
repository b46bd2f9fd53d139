#pragma once
// Bullet catchers, and the markers that name weapon things in a scene.
#include "engine/core/Behaviour.h"

namespace game {

// A volume that swallows bullets: a bullet flying in is hidden and loses its collider.
class SklepBullet : public engine::Behaviour {
    OLDHOUSE_TYPE(SklepBullet)
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

// Types a scene may carry that do nothing of their own.
class DoorPistol : public engine::Behaviour {
    OLDHOUSE_TYPE(DoorPistol)
};
class ShootBool : public engine::Behaviour {
    OLDHOUSE_TYPE(ShootBool)
};
class PitardaAction : public engine::Behaviour {
    OLDHOUSE_TYPE(PitardaAction)
};

}  // namespace game
