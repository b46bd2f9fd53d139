#pragma once
// Chapter 2 lets the grandfather's dog loose when an adversary ("Bot") walks
// through a trigger volume: game2_PosGrandPA goes to 1 and the volume goes.
// DogMost only marks an object by its type; nothing reads a field of it.
#include "engine/core/Behaviour.h"

namespace game {

class game2PaTrigger : public engine::Behaviour {
    OLDHOUSE_TYPE(game2PaTrigger)
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Release();
};

class DogMost : public engine::Behaviour {
    OLDHOUSE_TYPE(DogMost)
};

}  // namespace game
