// The broadphase trees packed for rays, and the count of changes that tells
// when a packed copy is stale.
#include "engine/physics/internal/PhysicsImpl.h"

#include <climits>

namespace engine {

// ------------------------------------------------------------ counting changes

void CountingBroadphase::Touched(btBroadphaseProxy* proxy) {
    ++changes[0];
    // A proxy that has stood still lives in the second tree; a move takes it out.
    if (static_cast<btDbvtProxy*>(proxy)->stage == STAGECOUNT) ++changes[1];
}

btBroadphaseProxy* CountingBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int group, int mask, btDispatcher* dispatcher) {
    ++changes[0];  // new proxies always start in the first tree
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
}

void CountingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Touched(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void CountingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
    Touched(proxy);
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void CountingBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The step rebalances the first tree a little each time, and now and then
    // moves what stood still into the second, which it then rebalances for a
    // while: either shows in the second tree's root, leaf count or rebalancing path.
    const btDbvt& still = m_sets[1];
    const btDbvtNode* root = still.m_root;
    const int leaves = still.m_leaves;
    const unsigned path = still.m_opath;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    ++changes[0];
    if (still.m_root != root || still.m_leaves != leaves || still.m_opath != path) ++changes[1];
}

void CountingBroadphase::resetPool(btDispatcher* dispatcher) {
    ++changes[0];
    ++changes[1];
    btDbvtBroadphase::resetPool(dispatcher);
}

void CountingBroadphase::Rebalance() {
    m_sets[1].optimizeTopDown();
    m_sets[0].optimizeTopDown();
    ++changes[0];
    ++changes[1];
}

// ------------------------------------------------------------ packing

void PackedTree::Pack(const btDbvt& tree) {
    nodes.clear();
    objects.clear();
    todo_.clear();
    if (!tree.m_root) return;
    Todo root{{tree.m_root}, 1, 0};
    if (tree.m_root->isinternal()) root = {{tree.m_root->childs[0], tree.m_root->childs[1]}, 2, 0};
    nodes.emplace_back();
    todo_.push_back(root);
    // Depth first with a stack of its own: a badly unbalanced tree is deep.
    while (!todo_.empty()) {
        const Todo t = todo_.back();
        todo_.pop_back();
        Fill(t);
    }
}

// One packed node from up to two of Bullet's nodes: each leaf stays a child,
// each inner node gives its two children in its place.
void PackedTree::Fill(const Todo& t) {
    const btDbvtNode* kids[4];
    int count = 0;
    for (int i = 0; i < t.count; ++i) {
        const btDbvtNode* from = t.from[i];
        if (from->isleaf()) {
            kids[count++] = from;
        } else {
            kids[count++] = from->childs[0];
            kids[count++] = from->childs[1];
        }
    }
    for (int k = 0; k < 4; ++k) {
        Node& n = nodes[static_cast<size_t>(t.node)];
        if (k >= count) {
            for (int a = 0; a < 3; ++a) n.lo[a][k] = n.hi[a][k] = 0.f;
            n.child[k] = kEmpty;
            continue;
        }
        const btDbvtNode* kid = kids[k];
        for (int a = 0; a < 3; ++a) {
            n.lo[a][k] = kid->volume.Mins()[a];
            n.hi[a][k] = kid->volume.Maxs()[a];
        }
        if (kid->isleaf()) {
            n.child[k] = -1 - static_cast<int32_t>(objects.size());
            objects.push_back(static_cast<const btCollisionObject*>(static_cast<btDbvtProxy*>(kid->data)->m_clientObject));
        } else {
            const auto at = static_cast<int32_t>(nodes.size());
            n.child[k] = at;
            nodes.emplace_back();  // n is not used past here
            todo_.push_back({{kid->childs[0], kid->childs[1]}, 2, at});
        }
    }
}

const PackedTree* Physics::Impl::PackedForRays(int set) {
    PackedTree& p = packed[set];
    if (p.packedAt != broadphase->changes[set]) {
        p.Pack(broadphase->m_sets[set]);
        p.packedAt = broadphase->changes[set];
    }
    return &p;
}

}  // namespace engine
