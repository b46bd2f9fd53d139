/*
 * Turns the scene's colliders into one world-space triangle list. The walk starts at the root
 * objects and carries the marker in force down the hierarchy; box, sphere, capsule and mesh
 * colliders under a marker are stood in for by primitive meshes fitted to them. AddMesh then
 * transforms the vertices, shifts the indices and grows the bounds. The obstacles list is left
 * empty here for the caller to fill.
 */
#include "engine/nav/internal/NavGeometry.h"

#include "engine/core/Log.h"
#include "engine/core/Primitives.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshStatic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

// The shared unit capsule (radius 0.5, height 2) reshaped to a radius and
// height without squashing its caps: each half moves as a whole.
MeshData ShapedCapsule(float radius, float height) {
    MeshData m = PrimitiveMesh("capsule");
    // Half the length of the straight part: height 2 with radius 0.5 gives 0.5. Height 0.8 with
    // radius 0.5 would give -0.1 and is held at 0, which leaves a sphere.
    const float halfSpan = std::max(height * 0.5f - radius, 0.f);
    for (Vec3& p : m.positions) {
        const float side = p.y >= 0.f ? 1.f : -1.f;
        // Brings the cap's centre to the origin so that scaling acts on the cap alone. For radius
        // 0.25 and height 2, the top at y = 1 becomes 0.5, scales to 0.25, and a halfSpan of 0.75
        // lifts it back to 1.
        const Vec3 cap = p - Vec3(0.f, side * 0.5f, 0.f);
        p = cap * (2.f * radius) + Vec3(0.f, side * halfSpan, 0.f);
    }
    return m;
}

void AddCollider(NavGeometry& out, const Collider& c, const Mat4& toWorld, bool isWalkable) {
    // The centre is in object space, so it turns and scales with the object; a collider's own size
    // is applied after it and does not stretch the offset.
    const Mat4 atCenter = glm::translate(toWorld, c.center());
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        out.AddMesh(PrimitiveMesh("box"), glm::scale(atCenter, box->size()), isWalkable);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        out.AddMesh(PrimitiveMesh("sphere"), glm::scale(atCenter, Vec3(2.f * sphere->radius())), isWalkable);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        out.AddMesh(ShapedCapsule(capsule->radius(), capsule->height()), atCenter, isWalkable);
    } else if (dynamic_cast<const MeshCollider*>(&c)) {
        const auto* renderer = c.gameObject().GetComponent<MeshRenderer>();
        if (!renderer) {
            Log::Warning("walkable mesh: \"" + c.gameObject().Path() +
                         "\" has a MeshCollider but no MeshRenderer to take its shape from; left out");
            return;
        }
        out.AddMesh(PrimitiveMesh(renderer->shape()), atCenter, isWalkable);
    }
}

// A marker governs its object and everything under it, up to a nearer marker.
void Visit(NavGeometry& out, const GameObject& go, const NavMeshStatic* marker) {
    // Returning here skips the children as well.
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    // A disabled marker is passed over, and the one inherited from above stays in force.
    if (auto* own = go.GetComponent<NavMeshStatic>(); own && own->enabled()) marker = own;
    if (marker)
        for (const Collider* c : go.GetComponents<Collider>())
            if (c->enabled() && !c->isTrigger()) AddCollider(out, *c, go.transform().localToWorld(), marker->walkable);
    for (const Transform* child : go.transform().children()) Visit(out, child->gameObject(), marker);
}

}  // namespace

void NavGeometry::AddMesh(const MeshData& mesh, const Mat4& toWorld, bool isWalkable) {
    // Taken before the loop adds vertices: with 24 floats stored, this mesh's index 0 becomes 8.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vec3& p : mesh.positions) {
        const Vec3 w = Vec3(toWorld * Vec4(p, 1.f));
        // The first vertex replaces the zero defaults, which would otherwise pull the origin into
        // the bounds.
        if (vertices.empty()) boundsMin = boundsMax = w;
        boundsMin = glm::min(boundsMin, w);
        boundsMax = glm::max(boundsMax, w);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    // A mirroring transform turns faces inside out; swap two corners back.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = base + static_cast<int>(mesh.indices[i]);
        const int b = base + static_cast<int>(mesh.indices[i + 1]);
        const int c = base + static_cast<int>(mesh.indices[i + 2]);
        if (mirrored) triangles.insert(triangles.end(), {a, c, b});
        else triangles.insert(triangles.end(), {a, b, c});
        walkable.push_back(isWalkable ? 1 : 0);
    }
}

NavGeometry CollectNavGeometry(const World& world) {
    NavGeometry out;
    // Only roots start a walk, since Visit reaches the children itself and would otherwise add
    // them twice.
    for (const GameObject* go : world.objects())
        if (!go->transform().parent()) Visit(out, *go, nullptr);
    return out;
}

}  // namespace engine
