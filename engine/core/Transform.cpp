/*
 * Keeps each object's pose relative to its parent and derives the world pose only when someone
 * reads it. Setters write local values and mark the subtree dirty; reading a dirty node rebuilds
 * it from its parent, which rebuilds itself first if needed. World setters convert into the
 * parent's space and end in the local setters, so these changes are all stamped from one counter
 * shared by all transforms.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

uint64_t Transform::changeCounter_ = 0;

void Transform::MarkDirty() {
    // Every change stamps the whole subtree, even one already dirty: an observer
    // may have noted the stamp without reading the pose back.
    dirty_ = true;
    changeStamp_ = ++changeCounter_;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::RecomputeWorld() const {
    // Scale applies first, then rotation, then position: with scale 2, no turn and position
    // (5,0,0), the local point (1,0,0) lands at (7,0,0).
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // Rotations are chained apart from the matrix, which also carries scale and so is not a
        // pure rotation to read back.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) RecomputeWorld();
    return world_;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }
Quat Transform::rotation() const {
    if (dirty_) RecomputeWorld();
    return worldRotation_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * axis::Forward; }
Vec3 Transform::right() const { return rotation() * axis::Right; }
Vec3 Transform::up() const { return rotation() * axis::Up; }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.f));
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns the delta by the world rotation but does not scale it, so its length stays in
    // world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& axisIn, float degrees, Space space) {
    const Quat turn = AngleAxisDegrees(degrees, axisIn);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat turn = EulerDegrees(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(worldUp, f);
    // Looking straight along worldUp leaves no sideways axis, so one is taken from the forward
    // axis.
    if (glm::length(r) < 1e-6f) r = glm::cross(axis::Forward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a loop
    // Read before the parent changes, since afterwards the same local values mean another world
    // pose.
    const Vec3 wp = position();
    const Quat wr = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false;  // force the walk below to reach every descendant
    MarkDirty();
    if (worldPositionStays) {
        // Only position and rotation are restored; the local scale stays, so the world size can
        // change under a scaled parent.
        SetPosition(wp);
        SetRotation(wr);
    }
    owner_.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A same-named sibling is still tried when this branch lacks the rest: for "a/b" with two
        // children "a", the second can supply "b".
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at itself, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
