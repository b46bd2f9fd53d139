// Keeping Bullet's world in step with the components: which colliders have
// their own collision object, which join a body's compound shape, and how
// poses, fields and body commands travel between the two sides.
#include "engine/core/GameObject.h"
#include "engine/core/PrimitiveMesh.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentLimits.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace engine {

// The body's private velocity and command fields, seen from here only.
struct PhysicsBodies {
    // Hands one step's commands to Bullet. A velocity that was set goes in first and the pushes
    // are added on top, so setting 3 and giving an impulse of 2 in the same step leaves the body
    // at 5. The set flags are cleared so that the next step keeps the velocity Bullet has worked
    // out itself.
    static void Apply(Rigidbody& rb, btRigidBody& body, float dt) {
        if (rb.velocitySet_) body.setLinearVelocity(ToBt(rb.velocity_));
        if (rb.angularVelocitySet_) body.setAngularVelocity(ToBt(rb.angularVelocity_));
        rb.velocitySet_ = rb.angularVelocitySet_ = false;
        // The comparison with zero is exact, so a body nobody pushed is not woken and can stay
        // asleep.
        const bool pushed = rb.force_ != Vec3(0.f) || rb.impulse_ != Vec3(0.f) || rb.torque_ != Vec3(0.f) ||
                            rb.angularImpulse_ != Vec3(0.f);
        if (pushed && !rb.isKinematic) {
            // Bullet does not integrate sleeping bodies, so the body has to be awake for the force
            // to move it.
            body.activate(true);
            body.applyCentralForce(ToBt(rb.force_));
            body.applyTorque(ToBt(rb.torque_));
            // No mass enters here: the stored impulse is added as a change of velocity, so (0, 2,
            // 0) raises the speed by 2 for light and heavy bodies alike.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(rb.impulse_));
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.angularImpulse_));
        }
        // Cleared for kinematic bodies too. Otherwise their pushes would pile up and burst out in
        // the step where the body turns dynamic.
        rb.force_ = rb.torque_ = rb.impulse_ = rb.angularImpulse_ = Vec3(0.f);
    }
    // The way back: the component's fields take on what Bullet computed. The set flags are not
    // touched, so a mirrored value is not mistaken for a command.
    static void Mirror(Rigidbody& rb, const btRigidBody& body) {
        rb.velocity_ = FromBt(body.getLinearVelocity());
        rb.angularVelocity_ = FromBt(body.getAngularVelocity());
        rb.sleeping_ = !body.isActive();
    }
};

namespace {

// Numbering starts at 1 because 0 is taken: ShapeTypeOf returns it for an unknown collider, and
// KeyOf reads it as a request to find the type.
constexpr uint8_t kBox = 1, kSphere = 2, kCapsule = 3, kMesh = 4;

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Must list the names in the same order as MeshName, since the index is all that a ShapeKey keeps.
// An unknown name becomes 0, the box.
int MeshIndex(const std::string& shape) {
    static const char* names[] = {"box", "sphere", "capsule", "cylinder", "plane"};
    for (int i = 0; i < 5; ++i)
        if (shape == names[i]) return i;
    return 0;
}
const char* MeshName(int index) {
    static const char* names[] = {"box", "sphere", "capsule", "cylinder", "plane"};
    return names[std::clamp(index, 0, 4)];
}

// The unit triangle meshes, shared by every world and never changed.
btBvhTriangleMeshShape& UnitTriangleMesh(int index) {
    // The shape points into the array, so the array is declared first and thus destroyed last.
    struct Entry {
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };
    // A std::map keeps its entries in place as others are added. The scaled wrappers made in
    // MakeShape hold pointers to these shapes and rely on that.
    static std::map<int, Entry> cache;
    Entry& e = cache[index];
    if (!e.shape) {
        const MeshData& m = PrimitiveMesh(MeshName(index));
        // Bullet copies nothing here, it reads the mesh's own buffers through these pointers and
        // strides, so those buffers must outlive the cache. Three indices make a triangle: 36
        // indices give 12. The casts are there because the interface takes non-const pointers.
        e.array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m.indices.size() / 3),
            reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data())), 3 * static_cast<int>(sizeof(uint32_t)),
            static_cast<int>(m.positions.size()), const_cast<btScalar*>(&m.positions[0].x),
            static_cast<int>(sizeof(Vec3)));
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.array.get(), true);
    }
    return *e.shape;
}

bool IsCharacter(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

// Bullet's tree corrupts itself on bounds near the float limit (or NaN), which a
// file or a behaviour can hand it; every length and place is held within reach.
float Bounded(float v) { return v == v ? std::clamp(v, -limits::kPhysicsExtent, limits::kPhysicsExtent) : 0.f; }
Vec3 Bounded(const Vec3& v) { return {Bounded(v.x), Bounded(v.y), Bounded(v.z)}; }

// The offset passes through the whole transform, scale included, but the pose itself carries just
// rotation and place. Scale is baked into the shape instead.
btTransform PoseOf(const Transform& t, const Vec3& localOffset) {
    return btTransform(ToBt(t.rotation()), ToBt(Bounded(t.TransformPoint(localOffset))));
}

}  // namespace

// Takes the lengths of the matrix's axis columns, so parents' scales count and the sign is lost: a
// mirrored -2 reads as 2.
Vec3 LossyScale(const Transform& t) {
    const Mat4& m = t.localToWorld();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

// Read back from a turning matrix, an unchanged scale wobbles in its last
// bits; only a real change is worth new shapes.
static bool ScaleChanged(const Transform& t, const Vec3& built) {
    // The tolerance is relative above a scale of 1 and absolute below it: 10 must move by more
    // than 0.0001, 0.5 by more than 0.00001. The comparison is with the scale last built, so a
    // slow drift still adds up to a rebuild.
    const Vec3 now = LossyScale(t);
    for (int i = 0; i < 3; ++i)
        if (std::abs(now[i] - built[i]) > 1e-5f * std::max(1.f, std::abs(built[i]))) return true;
    return false;
}

// A character controller counts as a capsule. An unknown collider yields 0, for which MakeShape
// returns a tiny sphere.
uint8_t ShapeTypeOf(const Collider& c) {
    if (dynamic_cast<const BoxCollider*>(&c)) return kBox;
    if (dynamic_cast<const SphereCollider*>(&c)) return kSphere;
    if (dynamic_cast<const CapsuleCollider*>(&c) || dynamic_cast<const CharacterController*>(&c)) return kCapsule;
    if (dynamic_cast<const MeshCollider*>(&c)) return kMesh;
    return 0;
}

// Collects the values a built shape depends on, so that comparing two keys tells whether it is out
// of date. Passing a known type spares SyncFields the chain of casts for each collider, but it
// must be the collider's real type, because the static casts below rely on it.
ShapeKey KeyOf(const Collider& c, const Vec3& scale, uint8_t type) {
    ShapeKey k;
    k.type = type ? type : ShapeTypeOf(c);
    k.center = c.center();
    k.scale = scale;
    k.trigger = c.isTrigger();
    switch (k.type) {
        case kBox: k.a = static_cast<const BoxCollider&>(c).size(); break;
        case kSphere: k.a = Vec3(static_cast<const SphereCollider&>(c).radius(), 0.f, 0.f); break;
        case kCapsule:
            if (auto* cc = dynamic_cast<const CharacterController*>(&c)) k.a = Vec3(cc->radius(), cc->height(), 0.f);
            else k.a = Vec3(static_cast<const CapsuleCollider&>(c).radius(), static_cast<const CapsuleCollider&>(c).height(), 0.f);
            break;
        case kMesh: {
            const auto* r = c.gameObject().GetComponent<MeshRenderer>();
            // The mesh is named by the renderer on the same object, so changing the renderer's
            // shape changes the key. Without a renderer it is a box. A convex sphere gives (1, 1,
            // 0); indices this small are exact as floats.
            k.a = Vec3(static_cast<const MeshCollider&>(c).convex() ? 1.f : 0.f,
                       static_cast<float>(MeshIndex(r ? r->shape() : "box")), 0.f);
            break;
        }
        default: break;
    }
    return k;
}

// Sizes come from the key, not the collider, so shape and key cannot disagree. Lower limits keep a
// zero size from producing a degenerate box, sphere or capsule.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const ShapeKey& k) {
    const Vec3 s = glm::abs(Bounded(k.scale));
    switch (k.type) {
        case kBox: {
            // Bullet takes half sizes. A wall of (2, 0.1, 2) at scale 1 becomes (1, 0.05, 1), and
            // its margin is then min(0.04, 0.025) = 0.025.
            const Vec3 half = glm::max(Bounded(glm::abs(k.a) * s * 0.5f), Vec3(0.001f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // A thin wall keeps its true faces: Bullet's margin must fit inside it.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            return box;
        }
        // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 1)
        // becomes 1.
        case kSphere: return std::make_unique<btSphereShape>(std::max(0.001f, Bounded(k.a.x * std::max({s.x, s.y, s.z}))));
        case kCapsule: {
            const float r = std::max(0.001f, Bounded(k.a.x * MaxAbs(s.x, s.z)));
            // The component's height includes both caps, Bullet's is the distance between the cap
            // centres: height 2 with radius 0.5 gives 1. A height below twice the radius gives 0,
            // which is a sphere.
            const float h = std::max(0.f, Bounded(k.a.y * s.y - 2.f * r));
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case kMesh: {
            const int index = static_cast<int>(k.a.y);
            // Bullet's triangle meshes are for objects that do not move, so a mesh on an object
            // with a Rigidbody becomes a hull even when it is not marked convex.
            const bool convex = k.a.x > 0.5f || c.gameObject().GetComponent<Rigidbody>() != nullptr;
            if (convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds, which are then computed once after the last
                // point instead of after each one.
                for (const Vec3& p : PrimitiveMesh(MeshName(index)).positions) hull->addPoint(ToBt(p * s), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                return hull;
            }
            // The wrapper adds the scale to the shared unit tree, so copies of different sizes
            // need no tree of their own.
            return std::make_unique<btScaledBvhTriangleMeshShape>(&UnitTriangleMesh(index), ToBt(s));
        }
        default: return std::make_unique<btSphereShape>(0.001f);
    }
}

// The part number is the index of the compound's child, which matches the order of parts because
// BuildBody adds them in that order. An index out of range, such as -1, falls back to the first
// part; a body without parts gives null.
Collider* Proxy::ColliderAt(int part) const {
    if (kind != ProxyKind::Body) return collider;
    if (part >= 0 && static_cast<size_t>(part) < parts.size()) return parts[static_cast<size_t>(part)];
    return parts.empty() ? nullptr : parts.front();
}

bool Physics::Impl::IsLive(const Component& c) const {
    if (auto* col = dynamic_cast<const Collider*>(&c)) return col->isLive();
    return c.enabled() && c.gameObject().activeInHierarchy() && !c.isBeingDestroyed();
}

// The slot comes first because it records the body that really holds this collider as a part. A
// trigger beside a body has a proxy of its own, so it is answered by the component lookup.
Rigidbody* Physics::Impl::BodyOf(const Collider& c) const {
    if (auto it = slots.find(&c); it != slots.end() && it->second.proxy && it->second.proxy->kind == ProxyKind::Body)
        return it->second.proxy->body;
    return c.gameObject().GetComponent<Rigidbody>();
}

// ------------------------------------------------------------ adding and removing

Proxy& Physics::Impl::Add(std::unique_ptr<Proxy> p) {
    // The stored index lets Remove find the entry without a search. The list holds pointers, so a
    // Proxy keeps its address when the list grows; the maps, the slots and Bullet's user pointers
    // depend on it.
    p->index = proxies.size();
    proxies.push_back(std::move(p));
    return *proxies.back();
}

void Physics::Impl::Place(Proxy& p) {
    // Every pair is decided by the filter callback, so all groups see all masks.
    if (auto* rb = btRigidBody::upcast(p.bt.get())) world->addRigidBody(rb, 1, -1);
    else world->addCollisionObject(p.bt.get(), 1, -1);  // takes its bounds from the shape as it joins
}

// Each registration takes a fresh id, so a collider that leaves and returns is not taken for its
// earlier self.
void Physics::Impl::AddSlot(Collider& c, Proxy& p) { slots[&c] = ColliderSlot{nextLiveId++, &p}; }
// The owner check matters when a collider changes hands. In Refresh a part can get its own proxy,
// and with it a new slot, before the body lets go of it; the body must not erase that new slot.
void Physics::Impl::RemoveSlot(const Collider& c, const Proxy& owner) {
    if (auto it = slots.find(&c); it != slots.end() && it->second.proxy == &owner) slots.erase(it);
}

// Bullet's world holds raw pointers, so the object leaves it first, while object and shape still
// exist. Then the lookups go, and last the proxy itself: the reference is dead when this returns.
void Physics::Impl::Remove(Proxy& p) {
    if (auto* rb = btRigidBody::upcast(p.bt.get())) world->removeRigidBody(rb);
    else world->removeCollisionObject(p.bt.get());
    if (p.collider) {
        RemoveSlot(*p.collider, p);
        byComponent.erase(p.collider);
    }
    for (Collider* c : p.parts) RemoveSlot(*c, p);
    if (p.body) {
        byComponent.erase(p.body);
        bodies.erase(p.object);
    }
    // The last proxy moves into the gap, so removal does not shift the list. It also reorders the
    // list, so loops over proxies collect their objects and rebuild them afterwards.
    const size_t i = p.index;
    std::swap(proxies[i], proxies.back());
    proxies[i]->index = i;
    proxies.pop_back();
}

// Serves both the first build and a rebuild. The object must be outside Bullet's world here:
// Refresh places it afterwards, and RebuildShape takes it out beforehand.
void Physics::Impl::BuildCollider(Proxy& p) {
    const Transform& t = p.object->transform();
    p.scale = LossyScale(t);
    p.key = KeyOf(*p.collider, p.scale);
    p.trigger = p.collider->isTrigger() && p.kind != ProxyKind::Character;
    p.shape = MakeShape(*p.collider, p.key);
    if (!p.bt) p.bt = std::make_unique<btCollisionObject>();
    p.bt->setCollisionShape(p.shape.get());
    p.bt->setUserPointer(&p);
    p.bt->setWorldTransform(PoseOf(t, p.collider->center()));
    int flags = 0;
    if (p.kind == ProxyKind::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Sleeping statics are skipped by the per-step bounds update; we refresh them when they move.
        p.bt->forceActivationState(ISLAND_SLEEPING);
    } else {
        // Followers and characters are moved by their transforms, so Bullet treats them as
        // kinematic and is kept from putting them to sleep.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        p.bt->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.bt->setCollisionFlags(flags);
    p.moving = p.kind != ProxyKind::Static;
    p.stamp = t.changeStamp();
}

// Makes a new Bullet body around a compound of the parts. An earlier body must already be out of
// the world, because it is destroyed when the new one takes its place.
void Physics::Impl::BuildBody(Proxy& p) {
    Rigidbody& rb = *p.body;
    const Transform& t = p.object->transform();
    p.scale = LossyScale(t);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(p.parts.size()));
    p.partShapes.clear();
    p.partKeys.clear();
    // Keys, shapes and compound children are filled in the order of parts, as SyncFields and
    // ColliderAt match them by index. A centre of (0, 1, 0) at scale 2 puts the child at (0, 2,
    // 0).
    for (Collider* c : p.parts) {
        p.partKeys.push_back(KeyOf(*c, p.scale));
        p.partShapes.push_back(MakeShape(*c, p.partKeys.back()));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(Bounded(c->center() * p.scale))),
                                p.partShapes.back().get());
    }
    p.shape = std::move(compound);
    p.kinematic = rb.isKinematic;
    // Bullet reads a mass of zero as immovable, so a dynamic body with no mass gets a very small
    // one.
    const float mass = p.kinematic ? 0.f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) {
        // With no parts there is no shape to derive inertia from. A mass of 10 then gets 1 on each
        // axis, so torque still turns it.
        if (p.parts.empty()) inertia = btVector3(1, 1, 1) * mass * 0.1f;
        else p.shape->calculateLocalInertia(mass, inertia);
    }
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    // Gaining or losing a part must not stop a moving body, so its motion is read before the old
    // body is replaced.
    if (auto* old = p.bt ? btRigidBody::upcast(p.bt.get()) : nullptr; old && !p.kinematic) {
        velocity = old->getLinearVelocity();
        spin = old->getAngularVelocity();
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.shape.get(), inertia);
    info.m_startWorldTransform = btTransform(ToBt(t.rotation()), ToBt(Bounded(t.position())));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&p);
    body->setLinearVelocity(velocity);
    body->setAngularVelocity(spin);
    p.bt = std::move(body);
    p.moving = true;
    p.trigger = false;
    ApplyBodyFields(p);
    p.stamp = t.changeStamp();
}

// ------------------------------------------------------------ classification

void Physics::Impl::Refresh(GameObject& go) {
    // Components being destroyed are already out of GetComponent's sight.
    Rigidbody* rb = go.GetComponent<Rigidbody>();
    // A body that is switched off counts as absent: its proxy goes, and its solid colliders become
    // static ones in the loop below.
    const bool bodyLive = rb && IsLive(*rb);
    auto bodyIt = bodies.find(&go);
    Proxy* bodyProxy = bodyIt != bodies.end() ? bodyIt->second : nullptr;
    if (bodyProxy && (!bodyLive || bodyProxy->body != rb)) {
        Remove(*bodyProxy);
        bodyProxy = nullptr;
    }
    std::vector<Collider*> parts;

    // Sorts each live collider: a character stands alone, a solid one joins a live body as a part,
    // a trigger beside a live body follows it, and the rest are static. A dead collider gets
    // neither a kind nor a part, so its own object is removed.
    for (Collider* c : go.GetComponents<Collider>()) {
        const bool live = IsLive(*c);
        std::optional<ProxyKind> want;
        bool part = false;
        if (live) {
            if (IsCharacter(*c)) want = ProxyKind::Character;
            else if (bodyLive && !c->isTrigger()) part = true;
            else want = bodyLive ? ProxyKind::Follower : ProxyKind::Static;
        }
        if (part) parts.push_back(c);
        auto own = byComponent.find(c);
        if (own != byComponent.end() && (!want || own->second->kind != *want)) {
            Remove(*own->second);
            own = byComponent.end();
        }
        if (want && own == byComponent.end()) {
            auto p = std::make_unique<Proxy>();
            p->kind = *want;
            p->object = &go;
            p->collider = c;
            Proxy& added = Add(std::move(p));
            BuildCollider(added);
            byComponent[c] = &added;
            AddSlot(*c, added);
            Place(added);
        }
    }

    if (!bodyLive) return;
    // The same parts in the same order need no work. A body without a proxy passes this test even
    // with no parts, so an empty body is still made.
    if (bodyProxy && bodyProxy->parts == parts) return;
    if (!bodyProxy) {
        auto p = std::make_unique<Proxy>();
        p->kind = ProxyKind::Body;
        p->object = &go;
        p->body = rb;
        bodyProxy = &Add(std::move(p));
        byComponent[rb] = bodyProxy;
        bodies[&go] = bodyProxy;
    } else {
        if (auto* old = btRigidBody::upcast(bodyProxy->bt.get())) world->removeRigidBody(old);
    }
    // Parts that stay keep their identity; new ones come alive now.
    for (Collider* c : bodyProxy->parts)
        if (std::find(parts.begin(), parts.end(), c) == parts.end()) RemoveSlot(*c, *bodyProxy);
    for (Collider* c : parts)
        if (std::find(bodyProxy->parts.begin(), bodyProxy->parts.end(), c) == bodyProxy->parts.end())
            AddSlot(*c, *bodyProxy);
    bodyProxy->parts = std::move(parts);
    BuildBody(*bodyProxy);
    Place(*bodyProxy);
}

// A collider that is part of a body has no entry in byComponent, so nothing happens here for it;
// it leaves when Refresh compares the parts.
void Physics::Impl::Drop(Component& c) {
    if (auto it = byComponent.find(&c); it != byComponent.end()) Remove(*it->second);
}

void Physics::Impl::Forget(GameObject& go) {
    // Through the object's own components: a whole scene going must not cost objects × proxies.
    for (const auto& c : go.components())
        if (auto it = byComponent.find(c.get()); it != byComponent.end()) Remove(*it->second);
    // Catches a body whose component is no longer in the object's list.
    if (auto it = bodies.find(&go); it != bodies.end()) Remove(*it->second);
}

// ------------------------------------------------------------ per step

void Physics::Impl::SyncPoses() {
    // One comparison settles the common case where no transform has changed since the last sync.
    if (syncedStamp == Transform::lastChangeStamp()) return;
    std::vector<GameObject*> rescaledBodies;
    for (auto& up : proxies) {
        Proxy& p = *up;
        const Transform& t = p.object->transform();
        if (t.changeStamp() == p.stamp) continue;
        if (ScaleChanged(t, p.scale)) {
            if (p.kind == ProxyKind::Body) rescaledBodies.push_back(p.object);  // made again below, all parts at once
            else RebuildShape(p);  // built at the new scale and pose
            continue;
        }
        p.stamp = t.changeStamp();
        if (p.kind == ProxyKind::Body) {
            p.bt->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(Bounded(t.position()))));
            // A sleeping body that was moved would hang where it was put, so it is woken.
            if (auto* rb = btRigidBody::upcast(p.bt.get()); rb && !p.kinematic) rb->activate(true);
        } else {
            p.bt->setWorldTransform(PoseOf(t, p.collider->center()));
        }
        world->updateSingleAabb(p.bt.get());
    }
    RebuildObjects(rescaledBodies);
    syncedStamp = Transform::lastChangeStamp();
}

void Physics::Impl::ApplyBodyFields(Proxy& p) {
    auto* body = btRigidBody::upcast(p.bt.get());
    const Rigidbody& rb = *p.body;
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->forceActivationState(DISABLE_DEACTIVATION);
    }
    body->setCollisionFlags(flags);
    // Bullet's damping is the share of speed lost in a second, so the exponential turns drag into
    // that: drag 1 gives about 0.63 and leaves 37% after one second. However large the drag, the
    // result does not exceed 1.
    body->setDamping(1.f - std::exp(-std::max(rb.drag, 0.f)), 1.f - std::exp(-std::max(rb.angularDrag, 0.f)));
    // Without this flag Bullet would overwrite the body's gravity with the world's when the body
    // is added.
    body->setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb.useGravity && !p.kinematic ? ToBt(owner.gravity) : btVector3(0, 0, 0));
    p.mass = rb.mass;
    p.drag = rb.drag;
    p.angularDrag = rb.angularDrag;
    p.useGravity = rb.useGravity;
}

void Physics::Impl::SyncFields() {
    fieldsSeenStamp = ShapeFields::lastChangeStamp();
    std::vector<GameObject*> rebuild;
    for (auto& up : proxies) {
        Proxy& p = *up;
        bool again = false;
        if (p.kind == ProxyKind::Body) {
            const Rigidbody& rb = *p.body;
            // A new mass also means new inertia, so the body is rebuilt; drag and gravity can be
            // changed in place.
            again = rb.isKinematic != p.kinematic || rb.mass != p.mass;
            for (size_t i = 0; i < p.parts.size() && !again; ++i)
                again = !(KeyOf(*p.parts[i], p.scale, p.partKeys[i].type) == p.partKeys[i]);
            if (!again && (rb.drag != p.drag || rb.angularDrag != p.angularDrag || rb.useGravity != p.useGravity))
                ApplyBodyFields(p);
        } else {
            const ShapeKey now = KeyOf(*p.collider, p.scale, p.key.type);
            if (now.trigger != p.key.trigger) again = true;  // a new kind of collider: overlaps start afresh
            else if (!(now == p.key)) RebuildShape(p);
        }
        // Several colliders of one object may have changed, and the rebuild covers the whole
        // object, so it is listed once.
        if (again && std::find(rebuild.begin(), rebuild.end(), p.object) == rebuild.end()) rebuild.push_back(p.object);
    }
    // A trigger turned solid (or back), a new size, a kinematic switch.
    RebuildObjects(rebuild);
}

void Physics::Impl::RebuildObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects) {
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        // Forget destroys the old body before BuildBody could read its motion, so it is carried
        // across here. A body that was kinematic starts from rest.
        btVector3 v(0, 0, 0), w(0, 0, 0);
        if (auto it = rb ? byComponent.find(rb) : byComponent.end(); it != byComponent.end())
            if (auto* body = btRigidBody::upcast(it->second->bt.get()); body && !it->second->kinematic) {
                v = body->getLinearVelocity();
                w = body->getAngularVelocity();
            }
        Forget(*go);
        Refresh(*go);
        if (auto it = rb ? byComponent.find(rb) : byComponent.end(); it != byComponent.end())
            if (auto* body = btRigidBody::upcast(it->second->bt.get()); body && !it->second->kinematic) {
                body->setLinearVelocity(v);
                body->setAngularVelocity(w);
            }
    }
}

// Rejoining the world makes Bullet take new bounds from the new shape. The proxy and its slot
// stay, so the collider keeps its id.
void Physics::Impl::RebuildShape(Proxy& p) {
    world->removeCollisionObject(p.bt.get());
    BuildCollider(p);
    Place(p);
}

void Physics::Impl::ApplyBodyCommands(float dt) {
    for (auto& up : proxies)
        if (up->kind == ProxyKind::Body)
            if (auto* body = btRigidBody::upcast(up->bt.get())) PhysicsBodies::Apply(*up->body, *body, dt);
}

void Physics::Impl::WriteBack() {
    for (auto& up : proxies) {
        Proxy& p = *up;
        if (p.kind != ProxyKind::Body) continue;
        auto* body = btRigidBody::upcast(p.bt.get());
        PhysicsBodies::Mirror(*p.body, *body);
        // Kinematic bodies are driven by their transforms, and sleeping ones have not moved, so
        // for these just the velocities are read back.
        if (p.kinematic || !body->isActive()) continue;
        const btTransform& x = body->getWorldTransform();
        Transform& t = p.object->transform();
        t.SetPositionAndRotation(FromBt(x.getOrigin()), FromBt(x.getRotation()));
        // Without this SyncPoses would take our own write for a move by a behaviour and wake the
        // body again, so it could not fall asleep.
        p.stamp = t.changeStamp();
    }
}

}  // namespace engine
