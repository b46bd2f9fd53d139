#pragma once
// The registry loader of the scenes that use the template and event registries.
// It runs its Awake before every other behaviour of the scene, so the registries
// exist by the time anyone's Awake or Start subscribes or asks for a template.
#include "engine/core/Behaviour.h"

namespace game {

// What every scene with the registries sets up first: the template registry
// and the event registry on the host object, both text tables, and the mode's
// name the bots read. The toilet chapter's bootstrap does the same itself.
void InstallRegistries(engine::GameObject& host);

class LoadGame0 : public engine::Behaviour {
    OLDHOUSE_TYPE(LoadGame0)
public:
    static constexpr int kExecutionOrder = -10000;

    void Awake() override;
};

}  // namespace game
