/*
 * Both behaviours make sure of a Rigidbody at the start and remove it when their time is up.
 * mRigidBody counts down in Update and also switches the box collider; _PhysicsObject waits in a
 * coroutine.
 */
#include "game/core/PhysicsBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {
// Reuses a body the object already has; that one is removed at the end as well.
engine::Rigidbody& GiveBody(engine::GameObject& go) {
    if (auto* body = go.GetComponent<engine::Rigidbody>()) return *body;
    return *go.AddComponent<engine::Rigidbody>();
}
}  // namespace

OLDHOUSE_REGISTER(mRigidBody)
OLDHOUSE_REGISTER(_PhysicsObject)

void mRigidBody::Start() {
    GiveBody(gameObject());
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>(); box && box->isTrigger()) {
        box->SetTrigger(false);
        // Remembers that the trigger was switched off here, so Update restores only a box that was
        // one.
        StateCollider = 1;
    }
}

void mRigidBody::Update() {
    TimerLeft -= time().deltaTime;
    // A TimerLeft of 0 ends on the first Update.
    if (TimerLeft > 0.f) return;
    if (StateCollider == 1)
        if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetTrigger(true);
    Destroy(this);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) Destroy(body);
}

void _PhysicsObject::Start() {
    GiveBody(gameObject());
    StartCoroutine(RemoveBodyLater());
}

engine::Routine _PhysicsObject::RemoveBodyLater() {
    co_await engine::WaitForSeconds(TimeLeft);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) Destroy(body);
}

}  // namespace game
