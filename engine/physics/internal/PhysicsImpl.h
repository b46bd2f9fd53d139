#pragma once
// Inside the physics: how components are mirrored into Bullet. Only the .cpp
// files of engine/physics include this.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Primitives.h"
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

enum class ProxyKind : uint8_t {
    Static,     // a collider without a body: stays where its transform puts it
    Follower,   // a collider under a body that is not part of its shape (triggers): follows its transform
    Character,  // a character controller's capsule
    Body,       // a rigid body with the solid colliders of its object
};

// What a collider's shape was built from; a change rebuilds the shape.
struct ShapeKey {
    uint8_t type = 0;
    Vec3 a{0.f}, center{0.f}, scale{1.f};
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

struct Proxy {
    ProxyKind kind = ProxyKind::Static;
    GameObject* object = nullptr;
    Collider* collider = nullptr;  // Static, Follower, Character
    Rigidbody* body = nullptr;     // Body
    std::vector<Collider*> parts;  // Body: compound child i is parts[i]
    std::vector<ShapeKey> partKeys;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> partShapes;
    std::unique_ptr<btCollisionObject> bt;  // a btRigidBody for bodies
    uint64_t stamp = ~0ull;                 // transform change stamp last mirrored
    Vec3 scale{1.f};
    bool trigger = false;
    bool moving = false;      // pairs need at least one moving side
    bool kinematic = false;   // Body: the field values last applied
    float mass = 1.f, drag = 0.f, angularDrag = 0.f;
    bool useGravity = true;
    size_t index = 0;         // in Impl::proxies
    Collider* ColliderAt(int part) const;
};

// Every live collider has a slot; its id is fresh each time it comes alive, so
// an overlap of a collider switched off and on again is a new one.
struct ColliderSlot {
    uint32_t liveId = 0;
    Proxy* proxy = nullptr;
};

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    bool trigger;
    HandleId a, b;  // the two colliders
    Vec3 point{0.f}, normal{0.f};  // normal points from b towards a
    float impulse = 0.f;
};

// Bullet's broadphase, counting the changes to each of its two trees (0: what
// moved lately, 1: what has stood still), so the packed copies rays walk know
// when they are stale. Every change to a tree passes through one of these.
class CountingBroadphase final : public btDbvtBroadphase {
public:
    uint64_t changes[2] = {1, 1};

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;
    // Rebuilds both trees top-down (after a load put them together one box at a time).
    void Rebalance();

private:
    void Touched(btBroadphaseProxy* proxy);
};

// A copy of one tree packed for rays, four children to a node: Bullet's tree has
// two, and a ray spends its time deciding which to open. Two levels of it become
// one here, and the four boxes are tested at once, laid out as one axis per row.
struct PackedTree {
    static constexpr int32_t kEmpty = INT32_MIN;
    struct alignas(64) Node {
        float lo[3][4], hi[3][4];  // [axis][child]
        int32_t child[4];          // >= 0: a node; kEmpty: no child; otherwise the leaf -1 - child in objects
    };
    std::vector<Node> nodes;  // the root is nodes[0]
    std::vector<const btCollisionObject*> objects;
    uint64_t packedAt = 0;  // the tree's change count when it was packed

    void Pack(const btDbvt& tree);

private:
    struct Todo {
        const btDbvtNode* from[4];
        int count;
        int32_t node;
    };
    void Fill(const Todo& t);
    std::vector<Todo> todo_;  // kept, so packing again each frame allocates nothing
};

struct Physics::Impl {
    explicit Impl(Physics& owner);
    ~Impl();

    Physics& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<CountingBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<Proxy>> proxies;
    std::unordered_map<const Component*, Proxy*> byComponent;  // colliders with their own proxy, and bodies
    std::unordered_map<const GameObject*, Proxy*> bodies;
    std::unordered_map<const Collider*, ColliderSlot> slots;
    uint32_t nextLiveId = 1;
    uint64_t syncedStamp = ~0ull;

    struct Pair {
        uint64_t key;
        HandleId a, b;
        bool trigger;
        Vec3 point, normal;
        float impulse;
    };
    std::vector<Pair> previousPairs, currentPairs;
    std::vector<ContactEvent> events, delivering;
    std::vector<HandleId> handleScratch;  // behaviours being called back, nested calls stacked
    // What a sphere cast overlaps where it starts; kept so the player's every-frame
    // ground cast allocates nothing.
    std::vector<const btCollisionObject*> castSkipScratch;
    std::unordered_map<int, ObjectRef> pressed;  // by pointer id: what each press landed on

    // Mirroring (PhysicsMirror.cpp).
    void Refresh(GameObject& object);
    // A collider or body is going: its own proxy goes now, the rest of its object is looked at again.
    void Drop(Component& c);
    void Forget(GameObject& object);
    // Poses of what moved; a new scale is a new shape, so it is made again here.
    void SyncPoses();
    // Shape and body fields; what changed is made again.
    void SyncFields();
    // Takes the objects' colliders and bodies out and puts them back as their fields now say
    // (a body keeps its velocity).
    void RebuildObjects(const std::vector<GameObject*>& objects);
    // Before a ray, a sweep or an overlap: every shape field and pose as the
    // code set them so far, not as of the last step. Both carry change stamps,
    // so a query after nothing changed looks at nothing.
    void SyncForQuery() {
        if (fieldsSeenStamp != ShapeFields::lastChangeStamp()) SyncFields();
        SyncPoses();
    }
    uint64_t fieldsSeenStamp = ~0ull;  // ShapeFields' stamp when SyncFields last looked
    void ApplyBodyCommands(float dt);
    void WriteBack();
    Rigidbody* BodyOf(const Collider& c) const;
    bool IsLive(const Component& c) const;

    // Makes a collider's shape again from its fields, keeping its identity.
    void RebuildShape(Proxy& p);

    // Contacts (Physics.cpp).
    void GatherPairs();

    // The broadphase trees as rays walk them, packed again when they changed.
    PackedTree packed[2];
    const PackedTree* PackedForRays(int set);

    // Sweeps for the character controller and sphere casts (PhysicsQueries.cpp).
    struct SweepHit {
        float distance;
        Vec3 point, normal;
        const btCollisionObject* object;
        int part;
    };
    std::optional<SweepHit> Sweep(const btConvexShape& shape, const Vec3& from, const Vec3& to,
                                  const GameObject* ignoreHierarchy, uint32_t mask, bool hitTriggers);
    void Contacts(btCollisionObject& probe, const GameObject* ignoreHierarchy, uint32_t mask, bool hitTriggers,
                  const std::function<void(const btCollisionObject&, const Vec3& push, float depth)>& each);

private:
    void Remove(Proxy& p);
    Proxy& Add(std::unique_ptr<Proxy> p);
    void BuildCollider(Proxy& p);
    void BuildBody(Proxy& p);
    void ApplyBodyFields(Proxy& p);
    void Place(Proxy& p);
    void RemoveSlot(const Collider& c, const Proxy& owner);
    void AddSlot(Collider& c, Proxy& p);
};

// Shape building shared by the mirror and the queries.
// type 0: found out from the collider (slower); otherwise the one it was built with.
ShapeKey KeyOf(const Collider& c, const Vec3& scale, uint8_t type = 0);
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const ShapeKey& key);
Vec3 LossyScale(const Transform& t);

inline Proxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

}  // namespace engine
