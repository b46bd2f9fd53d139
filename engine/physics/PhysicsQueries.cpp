// Rays, sphere casts and overlap tests. Rays walk packed copies of Bullet's
// bounding-volume trees front to back and stop descending once nothing nearer can be hit;
// boxes, spheres and capsules are intersected exactly here, anything else
// through Bullet's own ray test.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <emmintrin.h>

namespace engine {
namespace {

// Infinity lets the first hit pass the same "nearer than the best" test as later ones.
constexpr float kNoHit = std::numeric_limits<float>::infinity();

// The direction has unit length, so a ray parameter is a distance in world units. MakeRay fills
// both the plain and the four-lane forms, which must agree.
struct RayIn {
    Vec3 o, d, inv;
    float maxT;
    __m128 o1[3], inv1[3];  // each axis in all four lanes, for the packed nodes' box tests
};

// Ray against a shape at a pose; the ray's origin inside a solid shape does not hit it.
struct ShapeHit {
    // Both input and output: the shape tests write to it just when they find something nearer, so
    // one ShapeHit can be passed from shape to shape. The part stays -1 outside a compound.
    float t = kNoHit;
    Vec3 n{0.f};
    int part = -1;
};

// Solves the quadratic for the first crossing and needs a unit direction. From (0, 0, -5) along +z
// at a unit sphere in the origin: cc = 24, b = -5, disc = 1, so t = 4. A start on the surface
// counts as inside, and a sphere behind the ray gives a negative t; both are misses.
float SphereEntry(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
    const Vec3 oc = o - c;
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.f) return kNoHit;  // inside
    const float b = glm::dot(oc, d);
    const float disc = b * b - cc;
    if (disc < 0.f) return kNoHit;
    const float t = -b - std::sqrt(disc);
    return t >= 0.f ? t : kNoHit;
}

// Moves the ray into the box's own axes and clips it against three pairs of planes. The transposed
// basis serves as the inverse because the pose holds rotation without scale.
void RayBox(const btBoxShape& box, const btTransform& x, const RayIn& r, ShapeHit& out) {
    const btMatrix3x3& R = x.getBasis();
    const btVector3 lo = R.transpose() * (ToBt(r.o) - x.getOrigin());
    const btVector3 ld = R.transpose() * ToBt(r.d);
    const btVector3 h = box.getHalfExtentsWithMargin();
    float t0 = -kNoHit, t1 = kNoHit;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of planes: either the ray runs outside them and misses, or they
        // put no limit on it. This also avoids a division by zero.
        if (std::abs(ld[a]) < 1e-12f) {
            if (lo[a] < -h[a] || lo[a] > h[a]) return;
            continue;
        }
        // Entry and exit along one axis: from x = -5 going +x at a half size of 1 they are 4 and
        // 6. The box is entered at the latest entry and left at the earliest exit.
        float n = (-h[a] - lo[a]) / ld[a], f = (h[a] - lo[a]) / ld[a];
        if (n > f) std::swap(n, f);
        if (n > t0) {
            t0 = n;
            axis = a;
        }
        t1 = std::min(t1, f);
        if (t0 > t1) return;
    }
    // A negative entry means that the ray starts inside the box or has already passed it.
    if (axis < 0 || t0 < 0.f || t0 > r.maxT || t0 >= out.t) return;
    btVector3 ln(0, 0, 0);
    // The normal lies on the axis entered last and points against the ray.
    ln[axis] = ld[axis] > 0.f ? -1.f : 1.f;
    out.t = t0;
    out.n = FromBt(R * ln);
}

void RaySphere(const btSphereShape& s, const btTransform& x, const RayIn& r, ShapeHit& out) {
    const Vec3 c = FromBt(x.getOrigin());
    const float t = SphereEntry(r.o, r.d, c, s.getRadius());
    // A miss is infinite and so may be maxT, in which case the first test lets it through; the
    // second one rejects it.
    if (t > r.maxT || t >= out.t) return;
    out.t = t;
    out.n = glm::normalize(r.o + r.d * t - c);
}

// The capsule stands along its local Y axis, and the half height runs from the middle to a cap's
// centre, not to its tip.
void RayCapsule(const btCapsuleShape& cap, const btTransform& x, const RayIn& r, ShapeHit& out) {
    const float rad = cap.getRadius(), hh = cap.getHalfHeight();
    const Vec3 up = FromBt(x.getBasis().getColumn(1));
    const Vec3 a = FromBt(x.getOrigin()) - up * hh, b = FromBt(x.getOrigin()) + up * hh;
    // Inside: nearer to the axis segment than the radius.
    const Vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    auto closest = [&](const Vec3& p) {
        const float s = baba > 0.f ? std::clamp(glm::dot(p - a, ba) / baba, 0.f, 1.f) : 0.f;
        return a + ba * s;
    };
    if (glm::length(r.o - closest(r.o)) <= rad) return;
    // The capsule is the union of a finite cylinder and two end spheres: the first entry wins.
    float best = std::min(SphereEntry(r.o, r.d, a, rad), SphereEntry(r.o, r.d, b, rad));
    const Vec3 oa = r.o - a;
    const float bard = glm::dot(ba, r.d), baoa = glm::dot(ba, oa);
    // Close to zero when the ray runs along the axis. The side cannot be entered then, just the
    // caps, and dividing by it would be meaningless.
    const float A = baba - bard * bard;
    if (A > 1e-9f) {
        const float B = baba * glm::dot(r.d, oa) - baoa * bard;
        const float C = baba * glm::dot(oa, oa) - baoa * baoa - rad * rad * baba;
        const float h = B * B - A * C;
        if (h >= 0.f) {
            const float t = (-B - std::sqrt(h)) / A;
            // The position along the axis, scaled by the squared length, so the side reaches from
            // 0 to baba and not to 1. Beyond it the infinite cylinder does not count and the caps
            // decide.
            const float y = baoa + t * bard;
            if (t >= 0.f && y > 0.f && y < baba) best = std::min(best, t);
        }
    }
    if (best > r.maxT || best >= out.t) return;
    out.t = best;
    const Vec3 p = r.o + r.d * best;
    // Measured from the nearest point of the axis segment, which is right for the side and the
    // caps alike.
    out.n = glm::normalize(p - closest(p));
}

void RayShape(const btCollisionShape& shape, const btTransform& x, const btCollisionObject& obj, const RayIn& r,
              ShapeHit& out, int part);

void RayCompound(const btCompoundShape& c, const btTransform& x, const btCollisionObject& obj, const RayIn& r,
                 ShapeHit& out) {
    // The children share one result, so a later child wins when it is nearer, and its index is
    // recorded as the part.
    for (int i = 0; i < c.getNumChildShapes(); ++i)
        RayShape(*c.getChildShape(i), x * c.getChildTransform(i), obj, r, out, i);
}

void RayShape(const btCollisionShape& shape, const btTransform& x, const btCollisionObject& obj, const RayIn& r,
              ShapeHit& out, int part) {
    const float before = out.t;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: RayBox(static_cast<const btBoxShape&>(shape), x, r, out); break;
        case SPHERE_SHAPE_PROXYTYPE: RaySphere(static_cast<const btSphereShape&>(shape), x, r, out); break;
        case CAPSULE_SHAPE_PROXYTYPE: RayCapsule(static_cast<const btCapsuleShape&>(shape), x, r, out); break;
        // Returns at once because the children have recorded their own index; the line at the end
        // would overwrite it with the compound's.
        case COMPOUND_SHAPE_PROXYTYPE: RayCompound(static_cast<const btCompoundShape&>(shape), x, obj, r, out); return;
        default: {
            // Nothing beyond the best hit matters, so the ray is cut there. Bullet answers with a
            // fraction of this length: 0.25 of 40 is a distance of 10.
            const float len = std::min(r.maxT, out.t < kNoHit ? out.t : r.maxT);
            if (!std::isfinite(len)) {
                // Bullet wants an end point: a long finite ray does the same job.
                RayIn finite = r;
                finite.maxT = 1e5f;
                RayShape(shape, x, obj, finite, out, part);
                return;
            }
            const btVector3 from = ToBt(r.o), to = ToBt(r.o + r.d * len);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(&obj),
                                            const_cast<btCollisionShape*>(&shape), x, cb);
            if (cb.hasHit()) {
                const float t = cb.m_closestHitFraction * len;
                if (t < out.t) {
                    out.t = t;
                    out.n = glm::normalize(FromBt(cb.m_hitNormalWorld));
                }
            }
        }
    }
    if (out.t < before) out.part = part;
}

// The filter shared by rays, sweeps and overlaps. A body without parts is refused because it has
// no collider to report. Layer 8 is tested against bit 8 of the mask.
bool Accepts(const Proxy& p, uint32_t mask, bool hitTriggers) {
    if (p.trigger && !hitTriggers) return false;
    if (p.kind == ProxyKind::Body && p.parts.empty()) return false;
    return (mask >> (p.object->layer() & 31)) & 1u;
}

// Entry distances into a packed node's four boxes; a lane's bit is set in the
// result when the ray enters that box before `limit`.
inline int SlabEntry4(const RayIn& r, const PackedTree::Node& n, float limit, float t[4]) {
    // Starting at zero drops boxes behind the origin and gives a box around the origin an entry
    // distance of 0.
    __m128 near4 = _mm_setzero_ps(), far4 = _mm_set1_ps(limit);
    for (int a = 0; a < 3; ++a) {
        const __m128 t0 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.lo[a]), r.o1[a]), r.inv1[a]);
        const __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.hi[a]), r.o1[a]), r.inv1[a]);
        // Taking the smaller and larger of the two plane distances handles negative directions
        // without a branch.
        near4 = _mm_max_ps(near4, _mm_min_ps(t0, t1));
        far4 = _mm_min_ps(far4, _mm_max_ps(t0, t1));
    }
    // Unused lanes hold kEmpty and are masked out, so whatever their box values give is ignored.
    const __m128i child = _mm_load_si128(reinterpret_cast<const __m128i*>(n.child));
    const __m128 there = _mm_castsi128_ps(_mm_cmpgt_epi32(child, _mm_set1_epi32(PackedTree::kEmpty)));
    _mm_storeu_ps(t, near4);
    // One bit per lane: 0b0101 means that boxes 0 and 2 are entered.
    return _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(near4, far4), there));
}

// Walks a packed tree nearest box first, skipping boxes that start beyond
// `limit`, which the leaf callback lowers as it finds hits. Leaves wait on the
// stack like nodes, so a nearer box is always opened first.
template <class Leaf>
void Walk(const PackedTree& tree, const RayIn& r, float& limit, const Leaf& leaf) {
    if (tree.nodes.empty()) return;
    struct Entry {
        int32_t child;  // as in PackedTree::Node::child
        float t;
    };
    constexpr size_t kInline = 256;
    Entry inlineStack[kInline];
    std::vector<Entry> deep;  // only a badly unbalanced tree gets this far
    Entry* stack = inlineStack;
    size_t capacity = kInline, n = 0;
    stack[n++] = {0, 0.f};
    while (n > 0) {
        const Entry e = stack[--n];
        // A hit may have lowered the limit since this entry was pushed, so it is checked again
        // before it is opened.
        if (e.t > limit) continue;
        if (e.child < 0) {
            // Negative children are leaves: -1 stands for object 0 and -3 for object 2.
            leaf(tree.objects[static_cast<size_t>(-1 - e.child)]);
            continue;
        }
        const PackedTree::Node& node = tree.nodes[static_cast<size_t>(e.child)];
        float t[4];
        int hits = SlabEntry4(r, node, limit, t);
        if (!hits) continue;
        if (n + 4 > capacity) {
            deep.assign(stack, stack + n);
            deep.resize(capacity * 2);
            stack = deep.data();
            capacity = deep.size();
        }
        // Farthest first onto the stack, so the nearest comes off next.
        Entry found[4];
        int count = 0;
        // Each round clears the lowest set bit. The entries are sorted by insertion with the
        // farthest first: distances 2, 7 and 5 go onto the stack as 7, 5, 2, and 2 comes off next.
        for (; hits; hits &= hits - 1) {
            const int k = std::countr_zero(static_cast<unsigned>(hits));
            Entry x{node.child[k], t[k]};
            int i = count++;
            for (; i > 0 && found[i - 1].t < x.t; --i) found[i] = found[i - 1];
            found[i] = x;
        }
        for (int i = 0; i < count; ++i) stack[n++] = found[i];
    }
}

RayIn MakeRay(const Vec3& origin, const Vec3& direction, float maxDistance) {
    RayIn r;
    r.o = origin;
    const float len = glm::length(direction);
    // A zero direction gets a harmless default here, so the ray can be built; the queries
    // themselves return no hit for it.
    r.d = len > 0.f ? direction / len : Vec3(0.f, 0.f, 1.f);
    // A direction close to zero gets a huge finite inverse, not an infinite one: zero times
    // infinity would be NaN in the box test.
    for (int a = 0; a < 3; ++a)
        r.inv[a] = std::abs(r.d[a]) > 1e-12f ? 1.f / r.d[a] : (std::signbit(r.d[a]) ? -1e30f : 1e30f);
    for (int a = 0; a < 3; ++a) {
        r.o1[a] = _mm_set1_ps(r.o[a]);
        r.inv1[a] = _mm_set1_ps(r.inv[a]);
    }
    r.maxT = maxDistance;
    return r;
}

RaycastHit MakeHit(const RayIn& r, const Proxy& p, const ShapeHit& h) {
    RaycastHit hit;
    hit.distance = h.t;
    hit.point = r.o + r.d * h.t;
    hit.normal = h.n;
    hit.collider = p.ColliderAt(h.part);
    return hit;
}


}  // namespace

// Finds the nearest hit by walking the packed trees with a limit that shrinks at each nearer hit.
// Poses and shapes are synced first, so changes made since the last step are seen.
std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggers triggers) {
    Impl& m = *impl_;
    m.SyncForQuery();
    const RayIn r = MakeRay(origin, direction, maxDistance);
    if (glm::length(direction) == 0.f || !(maxDistance > 0.f)) return std::nullopt;
    const bool hitTriggers = triggers == QueryTriggers::Collide;
    float limit = maxDistance;
    ShapeHit best;
    const Proxy* bestProxy = nullptr;
    auto leaf = [&](const btCollisionObject* obj) {
        const Proxy* p = ProxyOf(obj);
        if (!p || !Accepts(*p, layerMask, hitTriggers)) return;
        // Starts from a copy of the best hit, so the shape test itself rejects whatever lies
        // farther away.
        ShapeHit h = best;
        RayShape(*obj->getCollisionShape(), obj->getWorldTransform(), *obj, r, h, -1);
        if (h.t < best.t) {
            best = h;
            bestProxy = p;
            limit = h.t;
        }
    };
    // The limit carries over, so a hit found in the first tree already prunes the second.
    for (int set = 0; set < 2; ++set) Walk(*m.PackedForRays(set), r, limit, leaf);
    if (!bestProxy) return std::nullopt;
    RaycastHit hit = MakeHit(r, *bestProxy, best);
    if (!hit.collider) return std::nullopt;
    return hit;
}

size_t Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers, std::vector<RaycastHit>& out) {
    Impl& m = *impl_;
    m.SyncForQuery();
    // Cleared before the early return, so a bad ray leaves no hits from the last call.
    out.clear();
    if (glm::length(direction) == 0.f || !(maxDistance > 0.f)) return 0;
    const RayIn r = MakeRay(origin, direction, maxDistance);
    const bool hitTriggers = triggers == QueryTriggers::Collide;
    // Stays at the full distance, since hits behind the first one are wanted too.
    float limit = maxDistance;
    auto leaf = [&](const btCollisionObject* obj) {
        const Proxy* p = ProxyOf(obj);
        if (!p || !Accepts(*p, layerMask, hitTriggers)) return;
        if (p->kind == ProxyKind::Body) {
            // Each part of a body is a collider of its own.
            const auto& c = static_cast<const btCompoundShape&>(*obj->getCollisionShape());
            for (int i = 0; i < c.getNumChildShapes(); ++i) {
                // A fresh result for each part, so parts at 3 and 5 are both reported. Testing the
                // compound as a whole would keep just the nearer one.
                ShapeHit h;
                RayShape(*c.getChildShape(i), obj->getWorldTransform() * c.getChildTransform(i), *obj, r, h, i);
                if (h.t < kNoHit) out.push_back(MakeHit(r, *p, h));
            }
            return;
        }
        ShapeHit h;
        RayShape(*obj->getCollisionShape(), obj->getWorldTransform(), *obj, r, h, -1);
        if (h.t < kNoHit) out.push_back(MakeHit(r, *p, h));
    };
    for (int set = 0; set < 2; ++set) Walk(*m.PackedForRays(set), r, limit, leaf);
    std::erase_if(out, [](const RaycastHit& h) { return h.collider == nullptr; });
    // The walk goes by the entry of boxes, not of shapes, so hits can arrive out of order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out.size();
}

// ------------------------------------------------------------ sweeps and overlaps

namespace {

// Climbs from the object to the top, counting the object itself. A null root means that nothing is
// ignored.
bool InHierarchy(const GameObject* root, const GameObject* go) {
    if (!root) return false;
    for (const Transform* t = &go->transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    const GameObject* ignore;
    uint32_t mask;
    bool triggers;
    btVector3 dir;
    const std::vector<const btCollisionObject*>* skip = nullptr;
    float fraction = 1.f;
    btVector3 point, normal;
    const btCollisionObject* object = nullptr;
    int part = -1;

    // Stands in for Bullet's own group test, because objects are placed with the same group and
    // full mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Proxy* p = ProxyOf(obj);
        if (!p || !Accepts(*p, mask, triggers) || InHierarchy(ignore, p->object)) return false;
        if (skip && std::find(skip->begin(), skip->end(), obj) != skip->end()) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // Bullet may report the normal in the object's own axes; it must be in world axes to be
        // compared with the sweep direction.
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching a surface we slide along, or leave, is not a hit.
        if (n.dot(dir) > -1e-4f) return 1.f;
        // Bullet reads m_closestHitFraction to cut the rest of the sweep short, so it has to
        // follow our own best.
        if (r.m_hitFraction < fraction) {
            fraction = r.m_hitFraction;
            m_closestHitFraction = fraction;
            point = r.m_hitPointLocal;
            normal = n;
            object = r.m_hitCollisionObject;
            // For a compound Bullet puts the child's index in this field, which ColliderAt turns
            // into the part. For a triangle mesh it is a triangle, and ColliderAt ignores it.
            part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        }
        return fraction;
    }
};

// Passes on each overlap as the other object, the direction that pushes the probe out, and the
// depth.
struct ContactCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const GameObject* ignore;
    uint32_t mask;
    bool triggers;
    const std::function<void(const btCollisionObject&, const Vec3&, float)>* each;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The probe may itself be in the world and must not meet itself.
        if (obj == probe) return false;
        const Proxy* p = ProxyOf(obj);
        return p && Accepts(*p, mask, triggers) && !InHierarchy(ignore, p->object);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap that Bullet reports ahead of time, and not an overlap;
        // -0.02 is a depth of 0.02.
        if (cp.getDistance() >= 0.f) return 0.f;
        // Bullet may pass the pair in either order, so the probe's side is looked up for each
        // point.
        const bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        // The normal points from B towards A: push the probe along it when it is A.
        const Vec3 push = FromBt(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        (*each)(*other, push, -cp.getDistance());
        return 0.f;
    }
};

}  // namespace

// Moves the shape in a straight line without turning it. The fraction is scaled back to a
// distance: 0.25 of a path of 8 is 2.
std::optional<Physics::Impl::SweepHit> Physics::Impl::Sweep(const btConvexShape& shape, const Vec3& from,
                                                            const Vec3& to, const GameObject* ignoreHierarchy,
                                                            uint32_t mask, bool hitTriggers) {
    SyncForQuery();
    const Vec3 delta = to - from;
    const float len = glm::length(delta);
    // So short a path has no reliable direction to divide out.
    if (len < 1e-7f) return std::nullopt;
    SweepCallback cb;
    cb.ignore = ignoreHierarchy;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.dir = ToBt(delta / len);
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    world->convexSweepTest(&shape, a, b, cb, 0.f);
    if (!cb.object) return std::nullopt;
    return SweepHit{cb.fraction * len, FromBt(cb.point), glm::normalize(FromBt(cb.normal)), cb.object, cb.part};
}

// The callback runs once per contact point, so the same object can be passed several times. It is
// held by pointer and used just during this call.
void Physics::Impl::Contacts(btCollisionObject& probe, const GameObject* ignoreHierarchy, uint32_t mask,
                             bool hitTriggers,
                             const std::function<void(const btCollisionObject&, const Vec3&, float)>& each) {
    SyncForQuery();
    ContactCallback cb;
    cb.probe = &probe;
    cb.ignore = ignoreHierarchy;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.each = &each;
    world->contactTest(&probe, cb);
}

// Works in two passes: Contacts lists what the sphere overlaps at the start, then the sweep leaves
// those objects out.
std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    Impl& m = *impl_;
    const float len = glm::length(direction);
    if (len == 0.f || !(maxDistance > 0.f) || !(radius > 0.f)) return std::nullopt;
    const Vec3 dir = direction / len;
    // The sweep needs a real end point, so an endless cast gets a long finite reach.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    const bool hitTriggers = triggers == QueryTriggers::Collide;
    btSphereShape sphere(radius);
    // What the sphere overlaps where it starts is not hit.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
    std::vector<const btCollisionObject*>& skip = m.castSkipScratch;
    skip.clear();
    // Contacts also syncs the world, so it must come before the direct sweep below, which does not
    // sync by itself.
    m.Contacts(probe, nullptr, layerMask, hitTriggers,
               [&](const btCollisionObject& o, const Vec3&, float) { skip.push_back(&o); });
    SweepCallback cb;
    cb.ignore = nullptr;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.dir = ToBt(dir);
    cb.skip = &skip;
    btTransform a(btQuaternion::getIdentity(), ToBt(origin)), b(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    m.world->convexSweepTest(&sphere, a, b, cb, 0.f);
    if (!cb.object) return std::nullopt;
    const Proxy* p = ProxyOf(cb.object);
    RaycastHit hit;
    hit.distance = cb.fraction * reach;
    hit.point = FromBt(cb.point);
    hit.normal = glm::normalize(FromBt(cb.normal));
    hit.collider = p ? p->ColliderAt(cb.part) : nullptr;
    if (!hit.collider) return std::nullopt;
    return hit;
}

// Uses the overlap test of Contacts, so a sphere that just touches a surface without entering it
// does not count.
bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    bool any = false;
    impl_->Contacts(probe, nullptr, layerMask, triggers == QueryTriggers::Collide,
                    [&](const btCollisionObject&, const Vec3&, float) { any = true; });
    return any;
}

}  // namespace engine
