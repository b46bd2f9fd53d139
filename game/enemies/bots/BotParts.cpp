/*
 * Supplies the parts that bots and scenes share: marker types, layer assignment, the bump rule and
 * an animation hook. The bump rule acts by writing the wait state and its timer into the
 * BotController that Awake found above the volume.
 */
#include "game/enemies/bots/BotParts.h"

#include "engine/core/Layers.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/Primitives.h"
#include "game/core/Constants.h"
#include "game/enemies/bots/BotController.h"
#include "game/player/FPSController.h"

namespace game {

OLDHOUSE_REGISTER(PointBot)
OLDHOUSE_REGISTER(SpawnGrandpa)
OLDHOUSE_REGISTER(SpawnGranny)
OLDHOUSE_REGISTER(BotControllerBody)
OLDHOUSE_REGISTER(ModelsHideObj)
OLDHOUSE_OPERATION(ModelsHideObj, _HideObj)

void PutOnEnemyLayer(engine::GameObject& root) {
    // The layer number is looked up once, on the first call, and reused through the whole
    // recursion.
    static const int enemy = engine::Layers::NameToLayer("Enemy");
    root.SetLayer(enemy);
    for (engine::Transform* child : root.transform().children()) PutOnEnemyLayer(child->gameObject());
}

void BotControllerBody::Fields(engine::FieldBinder& f) { f("_botController", _botController); }

void BotControllerBody::Awake() {
    if (!_botController) _botController = gameObject().GetComponentInParent<BotController>();
}

void BotControllerBody::OnTriggerEnter(engine::Collider& other) {
    const FPSController* player = FPSController::instance.Get();
    BotController* bot = _botController.Get();
    if (!player || !bot || player->PlayerState != PlayerStateConstants::Norm) return;
    if (other.gameObject().tag() != "Enemy") return;
    const engine::Vec3 at = player->transform().position();
    const float mine = engine::Distance(transform().position(), at);
    const float theirs = engine::Distance(other.transform().position(), at);
    // Each volume decides only for its own bot. At 6 units from the player against 4, this bot
    // waits; at 4 against 6 it returns here unchanged.
    if (mine <= theirs) return;  // the nearer one goes on; equal distances change nothing
    bot->_botState = BotStateConstants::Wait;
    bot->_timerState5 = kWaitAfterBump;
}

void ModelsHideObj::_HideObj() {
    if (engine::GameObject* object = _Obj.Get()) object->SetActive(false);
}

}  // namespace game
