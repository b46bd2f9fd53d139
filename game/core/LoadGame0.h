#pragma once
// The registry loader of the scenes that use the template and event registries.
// It runs its Awake before every other behaviour of the scene, so the registries
// exist by the time anyone's Awake or Start subscribes or asks for a template.
#include "engine/core/Behaviour.h"

namespace game {

class LoadGame0 : public engine::Behaviour {
    OLDHOUSE_TYPE(LoadGame0)
public:
    static constexpr int kExecutionOrder = -10000;

    void Awake() override;
};

}  // namespace game
