// The walking motor: lift by the step height, slide sideways, then settle down
// again, each leg a capsule sweep through the Bullet world. Hits with the
// controller's own object and its children do not count (the player's head
// collider rides along), nor do trigger volumes.
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <cmath>

namespace engine {

OLDHOUSE_REGISTER(CharacterController)

namespace {

// Coming down on the rim of a step, the capsule's round bottom meets the edge
// at a slant. What lies under the rim decides: a flat top is ground, a steep
// slope is not.
template <class Walkable>
bool StandsOnEdge(Physics& physics, const Physics::Impl::SweepHit& hit, const Vec3& centre, const Walkable& walkable) {
    Vec3 out{hit.point.x - centre.x, 0.f, hit.point.z - centre.z};
    if (glm::length(out) < 1e-5f) return false;
    out = glm::normalize(out) * 0.02f;
    const Vec3 from = hit.point + out + Vec3(0.f, 0.05f, 0.f);
    auto below = physics.Raycast(from, {0.f, -1.f, 0.f}, 0.1f, kAllLayers, QueryTriggers::Ignore);
    return below && walkable(below->normal);
}

}  // namespace

std::optional<std::string> CharacterController::Validate() const {
    if (!(radius_ > 0.f) || !(height_ > 0.f)) return "fields \"radius\" and \"height\": expected positive sizes";
    if (slopeLimit < 0.f || slopeLimit > 90.f) return "field \"slopeLimit\": expected degrees from 0 to 90";
    return std::nullopt;
}

CollisionFlags CharacterController::Move(const Vec3& delta) {
    auto* physics = world().system<Physics>();
    if (!physics || !isLive()) return CollisionNone;
    Physics::Impl& m = physics->impl();
    m.SyncForQuery();  // first, as it may build our capsule again (crouching changed its height)
    auto it = m.byComponent.find(this);
    if (it == m.byComponent.end()) return CollisionNone;
    Proxy& proxy = *it->second;
    const auto& shape = static_cast<const btConvexShape&>(*proxy.shape);
    const uint32_t mask = ~0u;
    const Vec3 up{0.f, 1.f, 0.f};
    const float cosLimit = std::cos(glm::radians(slopeLimit));
    auto walkable = [&](const Vec3& n) { return n.y >= cosLimit - 1e-4f; };
    auto sweep = [&](const Vec3& from, const Vec3& to) { return m.Sweep(shape, from, to, &gameObject(), mask, false); };

    Transform& t = transform();
    const Vec3 start = t.TransformPoint(center());
    Vec3 p = start;
    const bool wasGrounded = grounded_;
    grounded_ = false;
    int flags = CollisionNone;

    // Out of anything we were pushed into (a door swung shut, a teleport into a wall).
    for (int i = 0; i < 4; ++i) {
        Vec3 push{0.f};
        proxy.bt->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(p)));
        m.Contacts(*proxy.bt, &gameObject(), mask, false, [&](const btCollisionObject&, const Vec3& dir, float depth) {
            push += dir * std::min(depth, radius_);
        });
        if (glm::length(push) < 1e-5f) break;
        p += push;
    }

    const Vec3 horizontal{delta.x, 0.f, delta.z};
    const float vertical = delta.y;
    const float stepUp = (wasGrounded && glm::length(horizontal) > 1e-6f) ? stepOffset : 0.f;

    // Up: the part of the move that rises, plus the step height.
    const float upWanted = std::max(vertical, 0.f) + stepUp;
    float rose = 0.f;
    if (upWanted > 0.f) {
        if (auto hit = sweep(p, p + up * upWanted)) {
            rose = std::max(0.f, hit->distance - skinWidth);
            if (vertical > 0.f) flags |= CollisionAbove;
        } else {
            rose = upWanted;
        }
    }

    // Sideways, sliding along what stops us; walls are flattened so they are never climbed.
    const auto slide = [&](Vec3 from, int& sideFlags) {
        Vec3 remaining = horizontal;
        for (int i = 0; i < 4; ++i) {
            const float len = glm::length(remaining);
            if (len < 1e-6f) break;
            const Vec3 dir = remaining / len;
            auto hit = sweep(from, from + remaining);
            if (!hit) {
                from += remaining;
                break;
            }
            const float travel = std::max(0.f, hit->distance - skinWidth);
            from += dir * travel;
            Vec3 n = hit->normal;
            if (!walkable(n)) {
                sideFlags |= CollisionSides;
                n.y = 0.f;
                if (glm::length(n) < 1e-6f) break;
                n = glm::normalize(n);
            }
            const Vec3 rest = dir * (len - travel);
            remaining = rest - n * glm::dot(rest, n);
        }
        return from;
    };
    const auto across = [&](const Vec3& a, const Vec3& b) { return glm::length(Vec3{b.x - a.x, 0.f, b.z - a.z}); };
    int sideFlags = CollisionNone;
    Vec3 moved = slide(p + up * rose, sideFlags);
    // Lifted by the step, the top of the capsule can meet what the unlifted one
    // passes under (a lintel as high as the body plus a step): walking on
    // without the lift then wins.
    if ((sideFlags & CollisionSides) && rose > 0.f && vertical <= 0.f) {
        int lowFlags = CollisionNone;
        const Vec3 low = slide(p, lowFlags);
        if (across(p, low) > across(p, moved) + 1e-5f) {
            moved = low;
            sideFlags = lowFlags;
            rose = 0.f;
        }
    }
    flags |= sideFlags;
    p = moved;

    // Down: undo the step lift and take the part of the move that falls.
    const float stepPart = std::max(0.f, rose - std::max(vertical, 0.f));
    const float down = stepPart + std::max(-vertical, 0.f);
    if (down > 0.f) {
        if (auto hit = sweep(p, p - up * down)) {
            p -= up * std::max(0.f, hit->distance - skinWidth);
            if (walkable(hit->normal) || StandsOnEdge(*physics, *hit, p, walkable)) {
                grounded_ = true;
                flags |= CollisionBelow;
            } else {
                flags |= CollisionSides;
            }
        } else {
            p -= up * down;
        }
    }

    t.SetPosition(t.position() + (p - start));
    proxy.bt->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(center()))));
    m.world->updateSingleAabb(proxy.bt.get());
    proxy.stamp = t.changeStamp();
    const float dt = world().time().deltaTime;
    velocity_ = dt > 0.f ? (p - start) / dt : Vec3(0.f);
    flags_ = static_cast<CollisionFlags>(flags);
    return flags_;
}

}  // namespace engine
