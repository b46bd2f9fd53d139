/*
 * Builds a scene object and applies changes to its name, active flag and components. Its world
 * supplies component serials and is told of active changes, but only once the object is placed;
 * before that, changes are merely recorded.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (placed_) world_.RefreshActive(*this);
}

void GameObject::OnParentChanged() {
    if (placed_) world_.RefreshActive(*this);
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    ++world_.findableEpoch_;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->object_ = this;
    // Owner and serial are set before the component joins the list. The raw pointer stays valid
    // when the vector grows, since only the unique_ptr moves.
    raw->serial_ = world_.nextSerial_++;
    components_.push_back(std::move(c));
    return raw;
}

Component* GameObject::AddComponentAsleep(const TypeInfo& type) { return Attach(type.create(), type); }

Component* GameObject::AddComponent(const TypeInfo& type) {
    Component* c = AddComponentAsleep(type);
    // An object not yet placed wakes nothing here.
    if (placed_) c->OnStateChanged();
    return c;
}

}  // namespace engine
