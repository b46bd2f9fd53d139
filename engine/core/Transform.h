#pragma once
// Position, rotation and scale of a scene object relative to its parent. World
// values are derived through the parent chain and cached until something moves.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }
    void SetLocalScale(const Vec3& s);

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    const Mat4& localToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = axis::Up);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // A child by name, or a path of names ("Arm/Hand"); inactive children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Grows whenever this world pose may have changed, so systems that mirror
    // poses (physics) can tell what moved since they last looked.
    uint64_t changeStamp() const { return changeStamp_; }
    // The largest stamp handed out so far: unchanged means nothing moved anywhere.
    static uint64_t lastChangeStamp() { return changeCounter_; }

private:
    friend class World;
    void MarkDirty();
    void RecomputeWorld() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.f};
    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_ = IdentityQuat();
    mutable bool dirty_ = true;
    uint64_t changeStamp_ = 0;
    static uint64_t changeCounter_;
};

}  // namespace engine
