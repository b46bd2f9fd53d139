/*
 * The removal behaviours count down in the very field the scene data binds, while the switching
 * ones run a single coroutine from Start.
 */
#include "game/core/TimedBehaviours.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

namespace game {

void RemoveWhenTimerRunsOut::Update() {
    float& timer = RemovalTimer();
    timer -= time().deltaTime;
    // Deactivating stops the updates, so this runs once.
    if (timer <= 0.f) DeactivateAndDestroy(&gameObject());
}

void SetActiveAfterDelay::Start() { StartCoroutine(SetLater()); }

engine::Routine SetActiveAfterDelay::SetLater() {
    co_await engine::WaitForSeconds(time_);
    // Obj is resolved only after the wait, and an empty reference is passed over.
    if (engine::GameObject* obj = Obj.Get()) obj->SetActive(active_);
}

OLDHOUSE_REGISTER(Destroy)
OLDHOUSE_REGISTER(DestroyObjectM)
OLDHOUSE_REGISTER(ActivateObject)
OLDHOUSE_REGISTER(DeactivateObject)

}  // namespace game
