#pragma once
// The data components every greybox object can carry: a primitive mesh with a
// colour, and colliders. Rendering and physics give them life; here they are
// data the loader fills and checks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// Grows whenever a field that gives a collider its shape changes anywhere: a
// size, a radius, a centre, the trigger flag, or the mesh a MeshCollider takes
// its shape from. Queries compare it, as they compare Transform::lastChangeStamp(),
// so they look at shapes again only when one may have changed, and never miss one.
// The loader writes fields through Fields() without it: that happens before the
// object is placed, when physics has not mirrored it yet. Any later writer must stamp.
class ShapeFields {
public:
    static uint64_t lastChangeStamp() { return changeCounter_; }
    // Writes a shape field, stamping only a real change.
    template <class T>
    static void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++changeCounter_;
    }

private:
    static uint64_t changeCounter_;  // only ever grows, so it needs no reset between runs
};

class MeshRenderer : public Component {
    OLDHOUSE_TYPE(MeshRenderer)
public:
    Color color{0.8f, 0.8f, 0.8f, 1.f};
    // 0..1: how much of its own colour the surface shows in the dark. Things the
    // player must find (keys, tools) glow a little, so a dark corner does not hide them.
    float glow = 0.f;
    // box, sphere, capsule, cylinder, plane; a MeshCollider on the object collides with it.
    const std::string& shape() const { return shape_; }
    void SetShape(const std::string& shape) { ShapeFields::Set(shape_, shape); }
    void Fields(FieldBinder& f) override { f("shape", shape_)("color", color)("glow", glow); }
    std::optional<std::string> Validate() const override;

private:
    std::string shape_ = "box";
};

// Physics mirrors every collider that is enabled on an active object. Shape
// fields change through their setters, so the very next query sees the change.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on) { ShapeFields::Set(isTrigger_, on); }
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& c) { ShapeFields::Set(center_, c); }
    // Enabled, on an active object, and not being taken off.
    bool isLive() const;
protected:
    void BindCommon(FieldBinder& f) { f("trigger", isTrigger_)("center", center_); }
    void BindCenter(FieldBinder& f) { f("center", center_); }
    void OnStateChanged() override;

private:
    bool isTrigger_ = false;
    Vec3 center_{0.f};
};

class BoxCollider : public Collider {
    OLDHOUSE_TYPE(BoxCollider)
public:
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& s) { ShapeFields::Set(size_, s); }
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("size", size_);
    }

private:
    Vec3 size_{1.f};
};

class SphereCollider : public Collider {
    OLDHOUSE_TYPE(SphereCollider)
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { ShapeFields::Set(radius_, r); }
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("radius", radius_);
    }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
    OLDHOUSE_TYPE(CapsuleCollider)
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetRadius(float r) { ShapeFields::Set(radius_, r); }
    void SetHeight(float h) { ShapeFields::Set(height_, h); }
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("radius", radius_)("height", height_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
};

// Collides with the shape of the object's MeshRenderer.
class MeshCollider : public Collider {
    OLDHOUSE_TYPE(MeshCollider)
public:
    bool convex() const { return convex_; }
    void SetConvex(bool on) { ShapeFields::Set(convex_, on); }
    void Fields(FieldBinder& f) override {
        BindCommon(f);
        f("convex", convex_);
    }

private:
    bool convex_ = false;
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
