#include "engine/physics/Physics.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

// Which pairs Bullet should look at: nothing happens between two colliders
// that never move, and solid shapes only meet when a dynamic body is among them.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const auto* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->object == b->object) return false;
        if (!a->moving && !b->moving) return false;
        if (a->kind == ProxyKind::Body && a->parts.empty()) return false;
        if (b->kind == ProxyKind::Body && b->parts.empty()) return false;
        if (a->trigger || b->trigger) return true;
        auto dynamic = [](const Proxy* p) { return p->kind == ProxyKind::Body && !p->kinematic; };
        return dynamic(a) || dynamic(b);
    }
};

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t{a} << 32) | b;
}

void ForEachBehaviour(GameObject& go, std::vector<HandleId>& scratch, const auto& call) {
    // A callback may add or remove components; walk a copy of the handles.
    // The copy lives in `scratch`, reused, so contacts every step allocate nothing.
    const size_t base = scratch.size();
    for (const auto& c : go.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isBeingDestroyed()) scratch.push_back(b->handle());
    for (size_t i = base; i < scratch.size(); ++i)
        if (auto* b = static_cast<Behaviour*>(HandleTable::Get(scratch[i])); b && b->isActiveAndEnabled()) call(*b);
    scratch.resize(base);
}

}  // namespace

// ------------------------------------------------------------ hits

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }
Rigidbody* RaycastHit::rigidbody() const { return collider->gameObject().GetComponent<Rigidbody>(); }

// ------------------------------------------------------------ setup

Physics::Impl::Impl(Physics& o) : owner(o) {
    // Bullet's pools default to 4,096 contacts and pair algorithms, several MB it
    // writes through at creation: a start's page faults. The house touches a few
    // hundred at most, and past the pool Bullet allocates from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<CountingBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(ToBt(owner.gravity));
    // Statics sleep and are refreshed by hand when moved: thousands of walls cost nothing per step.
    world->setForceUpdateAllAabbs(false);
}

Physics::Impl::~Impl() {
    // The world's objects are gone by now: take the Bullet side down without looking back at them.
    for (auto& p : proxies) {
        if (auto* rb = btRigidBody::upcast(p->bt.get())) world->removeRigidBody(rb);
        else world->removeCollisionObject(p->bt.get());
    }
    proxies.clear();
}

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {}
Physics::~Physics() = default;

Physics& Physics::Of(const World& world) { return *world.system<Physics>(); }

size_t Physics::colliderCount() const { return impl_->slots.size(); }
size_t Physics::bodyCount() const {
    return static_cast<size_t>(std::count_if(impl_->proxies.begin(), impl_->proxies.end(),
                                             [](const auto& p) { return p->kind == ProxyKind::Body; }));
}

// ------------------------------------------------------------ mirroring hooks

void Physics::OnComponentChanged(World&, Component& c) {
    if (!dynamic_cast<Collider*>(&c) && !dynamic_cast<Rigidbody*>(&c)) return;
    if (c.isBeingDestroyed()) impl_->Drop(c);
    impl_->Refresh(c.gameObject());
}

void Physics::OnObjectDestroyed(World&, GameObject& go) { impl_->Forget(go); }

void Physics::OnSceneLoaded(World&, const nlohmann::json& settings) {
    if (auto it = settings.find("physics"); it != settings.end() && it->is_object())
        if (auto g = it->find("gravity"); g != it->end() && g->is_array() && g->size() == 3 &&
                                           (*g)[0].is_number() && (*g)[1].is_number() && (*g)[2].is_number())
            gravity = Vec3((*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>());  // checked as the file was read
    impl_->world->setGravity(ToBt(gravity));
    // A freshly loaded house went into the tree one wall at a time; rebalance it once,
    // at the sizes the load gave its colliders (a size set after adding rebuilds the shape).
    impl_->SyncFields();
    impl_->SyncPoses();
    impl_->broadphase->Rebalance();
}

// ------------------------------------------------------------ the step

void Physics::PhysicsStep(World&, float dt) {
    Impl& m = *impl_;
    m.world->setGravity(ToBt(gravity));
    m.SyncFields();
    m.SyncPoses();
    m.ApplyBodyCommands(dt);
    m.world->stepSimulation(dt, 0, dt);
    m.WriteBack();
    m.syncedStamp = Transform::lastChangeStamp();
    m.GatherPairs();
}

void Physics::Impl::GatherPairs() {
    currentPairs.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(i);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        const auto* pa = ProxyOf(man->getBody0());
        const auto* pb = ProxyOf(man->getBody1());
        if (!pa || !pb) continue;
        // Deepest point; a pair only counts once the shapes really touch.
        int best = 0;
        for (int k = 1; k < points; ++k)
            if (man->getContactPoint(k).getDistance() < man->getContactPoint(best).getDistance()) best = k;
        const btManifoldPoint& cp = man->getContactPoint(best);
        if (cp.getDistance() > 0.005f) continue;
        Collider* ca = pa->ColliderAt(cp.m_index0);
        Collider* cb = pb->ColliderAt(cp.m_index1);
        if (!ca || !cb) continue;
        auto sa = slots.find(ca), sb = slots.find(cb);
        if (sa == slots.end() || sb == slots.end()) continue;
        float impulse = 0.f;
        for (int k = 0; k < points; ++k) impulse += man->getContactPoint(k).getAppliedImpulse();
        currentPairs.push_back(Pair{PairKey(sa->second.liveId, sb->second.liveId), ca->handle(), cb->handle(),
                                    pa->trigger || pb->trigger, FromBt(cp.getPositionWorldOnB()),
                                    FromBt(cp.m_normalWorldOnB), impulse});
    }
    std::sort(currentPairs.begin(), currentPairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(),
                                   [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                       currentPairs.end());
    // Exits first, so a collider switched off and on again leaves before it enters.
    auto emit = [&](ContactPhase phase, const Pair& p) {
        events.push_back(ContactEvent{phase, p.trigger, p.a, p.b, p.point, p.normal, p.impulse});
    };
    size_t i = 0, j = 0;
    while (i < previousPairs.size() || j < currentPairs.size()) {
        if (j == currentPairs.size() || (i < previousPairs.size() && previousPairs[i].key < currentPairs[j].key))
            emit(ContactPhase::Exit, previousPairs[i++]);
        else if (i == previousPairs.size() || currentPairs[j].key < previousPairs[i].key) ++j;
        else {
            ++i;
            ++j;
        }
    }
    i = j = 0;
    while (j < currentPairs.size()) {
        while (i < previousPairs.size() && previousPairs[i].key < currentPairs[j].key) ++i;
        const bool known = i < previousPairs.size() && previousPairs[i].key == currentPairs[j].key;
        emit(known ? ContactPhase::Stay : ContactPhase::Enter, currentPairs[j]);
        ++j;
    }
    std::swap(previousPairs, currentPairs);
}

void Physics::DeliverContacts(World&) {
    auto& events = impl_->events;
    // Callbacks may move things and cast rays; they may not see this list grow under them.
    std::vector<ContactEvent>& batch = impl_->delivering;
    batch.swap(events);
    for (const ContactEvent& e : batch) {
        auto* a = static_cast<Collider*>(HandleTable::Get(e.a));
        auto* b = static_cast<Collider*>(HandleTable::Get(e.b));
        if (!a || !b) continue;
        for (int side = 0; side < 2; ++side) {
            Collider& self = side == 0 ? *a : *b;
            Collider& other = side == 0 ? *b : *a;
            if (!HandleTable::Get(self.handle()) || !HandleTable::Get(other.handle())) break;
            if (e.trigger) {
                ForEachBehaviour(self.gameObject(), impl_->handleScratch, [&](Behaviour& beh) {
                    switch (e.phase) {
                        case ContactPhase::Enter: beh.OnTriggerEnter(other); break;
                        case ContactPhase::Stay: beh.OnTriggerStay(other); break;
                        case ContactPhase::Exit: beh.OnTriggerExit(other); break;
                    }
                });
            } else {
                Collision c{&other, &other.gameObject(), e.point, side == 0 ? e.normal : -e.normal, e.impulse};
                ForEachBehaviour(self.gameObject(), impl_->handleScratch, [&](Behaviour& beh) {
                    switch (e.phase) {
                        case ContactPhase::Enter: beh.OnCollisionEnter(c); break;
                        case ContactPhase::Stay: beh.OnCollisionStay(c); break;
                        case ContactPhase::Exit: beh.OnCollisionExit(c); break;
                    }
                });
            }
        }
    }
    batch.clear();
}

// ------------------------------------------------------------ pointer picking

bool Physics::HandlePointer(World& world, const PointerEvent& e) {
    auto& pressed = impl_->pressed;
    if (e.kind == PointerEvent::Kind::Press) {
        Camera* camera = ScreenCamera(world);
        if (!camera) return false;
        auto* router = world.system<PointerRouter>();
        const Ray ray = camera->ScreenPointToRay(e.screen, router ? router->screenSize : Vec2(1280.f, 720.f));
        auto hit = Raycast(ray, camera->farClipPlane, ~Layers::Mask({"Ignore Raycast"}));
        if (!hit) return false;
        GameObject& target = hit->gameObject();
        pressed[e.pointerId] = ObjectRef(&target);
        ForEachBehaviour(target, impl_->handleScratch, [](Behaviour& b) { b.OnPointerDown(); });
        return true;
    }
    auto it = pressed.find(e.pointerId);
    if (it == pressed.end()) return false;
    GameObject* target = it->second.Get();
    pressed.erase(it);
    // The release goes to what was pressed, wherever the pointer is now.
    if (target) ForEachBehaviour(*target, impl_->handleScratch, [](Behaviour& b) { b.OnPointerUp(); });
    return true;
}

}  // namespace engine
