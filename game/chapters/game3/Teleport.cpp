/*
 * Drops the agent's old route before warping it, then sets the transform too, which also covers an
 * actor that has no agent.
 */
#include "game/chapters/game3/Teleport.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

void TeleporteT(engine::GameObject& actor, const engine::Vec3& to) {
    if (auto* agent = actor.GetComponent<engine::NavMeshAgent>()) {
        agent->Stop();
        agent->ResetPath();
        agent->Warp(to);
        agent->SetDestination(to);
    }
    actor.transform().SetPosition(to);
}

}  // namespace game
