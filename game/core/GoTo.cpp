/*
 * Takes PointGo's position once, at the start, so a point that moves later does not redirect the
 * agent; a missing agent or point leaves the object alone.
 */
#include "game/core/GoTo.h"

#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

void GoTo::Start() {
    auto* agent = gameObject().GetComponent<engine::NavMeshAgent>();
    engine::GameObject* point = PointGo.Get();
    if (agent && point) agent->SetDestination(point->transform().position());
}

OLDHOUSE_REGISTER(GoTo)

}  // namespace game
