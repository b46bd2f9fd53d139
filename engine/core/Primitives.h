#pragma once
// The data components every greybox object can carry: a primitive mesh with a
// colour, and colliders. Rendering and physics give them life; here they are
// plain data the loader fills and checks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;

class MeshRenderer : public Component {
    OLDHOUSE_TYPE(MeshRenderer)
public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, plane
    Color color{0.8f, 0.8f, 0.8f, 1.f};
    // 0..1: how much of its own colour the surface shows in the dark. Things the
    // player must find (keys, tools) glow a little, so a dark corner does not hide them.
    float glow = 0.f;
    void Fields(FieldBinder& f) override { f("shape", shape)("color", color)("glow", glow); }
    std::optional<std::string> Validate() const override;
};

// Physics mirrors every collider that is enabled on an active object; changes
// to these fields are picked up at the next physics step.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0.f};
    // Enabled, on an active object, and not being taken off.
    bool isLive() const;
protected:
    void BindCommon(FieldBinder& f) { f("trigger", isTrigger)("center", center); }
    void OnStateChanged() override;
};

class BoxCollider : public Collider {
    OLDHOUSE_TYPE(BoxCollider)
public:
    Vec3 size{1.f};
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("size", size);
    }
};

class SphereCollider : public Collider {
    OLDHOUSE_TYPE(SphereCollider)
public:
    float radius = 0.5f;
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("radius", radius);
    }
};

class CapsuleCollider : public Collider {
    OLDHOUSE_TYPE(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.f;
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("radius", radius)("height", height);
    }
};

// Collides with the shape of the object's MeshRenderer.
class MeshCollider : public Collider {
    OLDHOUSE_TYPE(MeshCollider)
public:
    bool convex = false;
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("convex", convex);
    }
};

// What a solid collision reports to both objects.
struct Collision {
    Collider* collider = nullptr;  // the other object's collider
    GameObject* gameObject = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float impulse = 0.f;
};

}  // namespace engine
