/*
 * Lowers a released item to a resting height that is worked out once, at the moment of release.
 * Start casts down from the item's origin, picks a surface, adds the depth of the item's own
 * colliders and stores the sum in restY_; Update then moves the item there frame by frame and
 * disables itself on arrival. The item must already stand at its drop point when Start is called,
 * since the ray begins there.
 */
#include "game/items/hand/DropFall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <vector>

namespace game::hand {

OLDHOUSE_REGISTER(DropFall)

namespace {

// How far the item's lowest collider reaches below its origin.
float BottomOffset(const engine::GameObject& item) {
    // Local scales multiply up the parent chain, so an item under a scaled parent gets its full
    // vertical scale.
    float scaleY = 1.f;
    for (const engine::Transform* t = &item.transform(); t; t = t->parent()) scaleY *= t->localScale().y;
    float offset = 0.f;
    for (const engine::Collider* c : item.GetComponents<engine::Collider>()) {
        if (c->isTrigger()) continue;
        float half = 0.f;
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) half = box->size().y * 0.5f;
        else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c)) half = sphere->radius();
        else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(c)) half = capsule->height() * 0.5f;
        // With a box 0.4 high, centre at 0.1 and scale 2, this gives (0.2 - 0.1) * 2 = 0.2. A
        // collider that ends above the origin gives a negative value, which the starting 0
        // overrides.
        offset = std::max(offset, (half - c->center().y) * scaleY);
    }
    return offset;
}

// Climbs from the hit object to its root, so a collider on a child of the item or of the player
// counts as well.
bool PartOf(const engine::GameObject& hit, const engine::GameObject& item) {
    for (const engine::Transform* t = &hit.transform(); t; t = t->parent()) {
        const engine::GameObject& o = t->gameObject();
        if (&o == &item || o.GetComponent<engine::CharacterController>()) return true;
    }
    return false;
}

}  // namespace

void DropFall::Start(engine::GameObject& item) {
    const engine::Vec3 from = item.transform().position();
    static thread_local std::vector<engine::RaycastHit> hits;
    auto& physics = engine::Physics::Of(item.world());
    physics.RaycastAll(from, {0.f, -1.f, 0.f}, kLongestFall, engine::kAllLayers, engine::QueryTriggers::Ignore, hits);
    for (const engine::RaycastHit& hit : hits) {
        // Not the item itself, nor the player who lets it go.
        if (PartOf(hit.gameObject(), item)) continue;
        // An item dropped before still carries its disabled DropFall; that one is reused, which is
        // why speed and enabled state are set again below.
        auto* fall = item.GetComponent<DropFall>();
        if (!fall) fall = item.AddComponent<DropFall>();
        fall->restY_ = hit.point.y + BottomOffset(item);
        fall->speed_ = 0.f;
        fall->SetEnabled(true);
        return;
    }
}

void DropFall::Update() {
    engine::Vec3 p = transform().position();
    speed_ += engine::Physics::Of(world()).gravity.y * -1.f * time().deltaTime;
    // Clamping to restY_ stops a long frame from carrying the item through the floor. It also
    // lifts an item released below its resting height, which then finishes on its first update.
    p.y = std::max(restY_, p.y - speed_ * time().deltaTime);
    transform().SetPosition(p);
    if (p.y <= restY_) SetEnabled(false);
}

}  // namespace game::hand
