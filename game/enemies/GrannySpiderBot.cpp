#include "game/enemies/GrannySpiderBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/enemies/bots/BotParts.h"
#include "game/player/FPSController.h"

namespace game {

OLDHOUSE_REGISTER(GrannySpiderBot)

// The names and paths go in at construction, so the content lint sees them
// on a spider that has not started.
GrannySpiderBot::GrannySpiderBot() {
    _Name = "GrannySpider";
    _RagDollPath = "_Quillmere/BotEnemyZombieGrandpaRagDoll";
    _killsPromo = {{kKill, kKillSeconds}};
    _BadsPromo = {{"Promo/Scenes/Game0/BadPromo0", 0.f}};
}

void GrannySpiderBot::Lookups(engine::LookupBinder& l) const {
    BotController::Lookups(l);
    l.Template(kStones);
}

// Published at once: the spawner must see her in the frame the monster burst.
void GrannySpiderBot::Awake() { instance = this; }

void GrannySpiderBot::Start() {
    instance = this;
    // The bursting monster has just moved the first marker to where it stood.
    if (const SpawnGranny* marker = FindObjectOfType<SpawnGranny>()) _SpawnPoint = &marker->gameObject();
    // Her kill shot has a figure of its own: its camera leaves the live one out.
    if (engine::Transform* model = transform().Find("Model")) PutOnEnemyLayer(model->gameObject());
    BotController::Start();
    _DistanceAttack = kReach;
    StartCoroutine(SpawnPose());
    // Unlike the other bots she does not go home when the player dies.
    EventManager::Unsubscribe(GameEvents::PlayerDead, EventAction::Of<&BotController::PlayerDead>(this));
}

void GrannySpiderBot::OnDestroy() {
    BotController::OnDestroy();
    if (instance == this) instance.Reset();
}

engine::Routine GrannySpiderBot::SpawnPose() {
    _State = kSpawning;
    _DontAttackPlayer = true;
    ChangeAnimationByBoolParameter("spawn");
    co_await engine::WaitForSeconds(kSpawnPose);
    _SetState0();
    _DontAttackPlayer = false;
    ChangeAnimationByBoolParameter("idle");
    // She knows where the player is, and tracks them for a full threshold.
    _isPlayerVisible = true;
    if (FPSController* player = FPSController::instance.Get()) player->_EnemySeeYou = true;
    _playerVisibilityTimer = 0.f;
}

void GrannySpiderBot::Update() {
    if (const FPSController* player = FPSController::instance.Get()) {
        if (player->PlayerState == PlayerStateConstants::Dead) _CheckDeadPlayer = true;
        if (player->PlayerState == PlayerStateConstants::Norm) {
            if (engine::Distance(transform().position(), player->transform().position()) > kGivesUpBeyond) {
                Leave(true);
                return;
            }
            if (_CheckDeadPlayer) {
                Leave(false);
                return;
            }
        }
    }
    BotController::Update();
}

void GrannySpiderBot::Leave(bool throwStones) {
    DeactivateAndDestroy(&gameObject());
    if (throwStones) Instantiate(kStones, transform().position(), engine::IdentityQuat());
}

}  // namespace game
