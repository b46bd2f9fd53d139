#pragma once
// The helper agent of a scene with bots ("E/Bot/BotHelper"): an invisible
// walker that renews its path to the player once a second. A bot that cannot
// reach the player walks to where the helper has got to, as near as the
// walkable mesh lets anyone come. Every bot creates one at set-up; the second
// and later ones remove themselves, so a scene has exactly one.
#include "engine/core/Behaviour.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class BotHelper : public engine::Behaviour {
    OLDHOUSE_TYPE(BotHelper)
public:
    static constexpr float kRenewEvery = 1.f;

    // The scene's helper; reads empty once it is gone.
    static inline engine::Ref<BotHelper> instance;

    engine::Ref<engine::NavMeshAgent> _agent;
    float _time = 0.f;  // game time of the last destination update

    void Fields(engine::FieldBinder& f) override { f("_agent", _agent)("_time", _time); }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
