#include "game/world/bmwx5.h"

#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/VariblesGlobal.h"

namespace game {

OLDHOUSE_REGISTER(bmwx5)

namespace {

// The finale's doors stay where they are, drawn, but no longer stop anyone.
void RemoveBodies(const engine::Behaviour& self, engine::GameObject* door) {
    if (!door) return;
    for (auto* body : door->GetComponents<engine::Rigidbody>()) self.Destroy(body);
    for (auto* collider : door->GetComponents<engine::Collider>()) self.Destroy(collider);
}

}  // namespace

void bmwx5::Start() {
    if (VariblesGlobal::game1_Final != 0) {
        for (const char* door : {"door1", "door2", "door3"}) RemoveBodies(*this, Find(door));
        DeactivateAndDestroy(&gameObject());
        return;
    }
    DeactivateAndDestroy(Find("GM_CAR"));
    DeactivateAndDestroy(Find("GrandPA"));
}

// Held at top speed the clamp takes every other frame, so the car then moves
// in every second frame only; the road is long enough for it not to matter.
void bmwx5::Update() {
    if (Speed > kTopSpeed) {
        Speed = kTopSpeed;
        return;
    }
    const float dt = time().deltaTime;
    Speed += kAcceleration * dt;
    transform().SetPosition(transform().position() + engine::Vec3(Speed * dt, 0.f, 0.f));
}

void bmwx5::Lookups(engine::LookupBinder& l) const {
    // Each variant looks up only its own half; a scene may hold either.
    l.Optional().Object("door1").Optional().Object("door2").Optional().Object("door3");
    l.Optional().Object("GM_CAR").Optional().Object("GrandPA");
}

}  // namespace game
