/*
 * Keeps one agent per scene heading for the player: Awake claims the shared instance, Update
 * renews the destination on a timer, and OnDestroy releases the claim.
 */
#include "game/enemies/bots/BotHelper.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/player/FPSController.h"

namespace game {

OLDHOUSE_REGISTER(BotHelper)

void BotHelper::Awake() {
    if (BotHelper* other = instance.Get(); other && other != this) {
        DeactivateAndDestroy(&gameObject());
        return;
    }
    instance = this;
    if (!_agent) _agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

void BotHelper::Update() {
    if (instance != this) return;
    const double now = time().time;
    // The time is stored even when the player or agent is missing, so a failed attempt also waits
    // a full second.
    if (now - _time < kRenewEvery) return;
    _time = static_cast<float>(now);
    const FPSController* player = FPSController::instance.Get();
    engine::NavMeshAgent* agent = _agent.Get();
    if (player && agent) agent->SetDestination(player->transform().position());
}

void BotHelper::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace game
