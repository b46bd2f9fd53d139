#include "game/enemies/bots/BotKnockDown.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"
#include "game/enemies/bots/BotController.h"
#include "game/enemies/bots/BotParts.h"
#include "game/player/FPSController.h"

namespace game {

OLDHOUSE_REGISTER(BotEnemyRagDoll)

// The body lies on the "Enemy" layer like the bot it stands for.
void BotEnemyRagDoll::Start() {
    PutOnEnemyLayer(gameObject());
    if (engine::Rigidbody* body = _Body.Get()) body->AddForce(_Power);
}

void BotEnemyRagDoll::Update() {
    if (VariblesGlobal::_GamePause) return;
    _TimeWait -= time().deltaTime;
    if (_TimeWait > 0.f || !Unwatched()) return;
    if (engine::GameObject* bot = _Parent.Get()) {
        bot->SetActive(true);
        if (auto* controller = bot->GetComponent<BotController>()) controller->_ActivateBot();
    }
    DeactivateAndDestroy(&gameObject());
}

// Far enough and out of the camera's view; with no player nobody is watching.
bool BotEnemyRagDoll::Unwatched() const {
    const FPSController* player = FPSController::instance.Get();
    const engine::GameObject* camera = player ? player->MainCamera.Get() : nullptr;
    if (!camera) return true;
    const engine::Rigidbody* body = _Body.Get();
    // The pushed body may have moved away from this object, so its own position is the one tested.
    const engine::Vec3 at = body ? body->transform().position() : transform().position();
    const engine::Transform& view = camera->transform();
    const engine::Vec3 towards = at - view.position();
    // Both tests must pass: a body 12 units directly behind the camera counts as unseen, but one 8
    // units behind or 90 degrees to the side does not.
    return engine::Distance(at, view.position()) > kUnseenDistance &&
           catching::AngleDegrees(view.forward(), towards) > kUnseenAngle;
}

}  // namespace game
