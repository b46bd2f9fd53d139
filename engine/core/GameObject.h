#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
// The world owns every object; game code holds ObjectRefs, never ownership.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Deactivation is immediate: OnDisable runs and routines stop before this returns.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // True once Destroy was asked for; the object lives until the end of the frame.
    bool IsDestroying() const { return pendingDestroy_; }

    // "Root/Child/Grandchild".
    std::string Path() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls fn(T&) for each, in order, without building a list (for per-frame walks).
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const;
    // This object first, then its children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    // Adds without waking: the loader fills fields first, then wakes the whole tree.
    Component* AddComponentAsleep(const TypeInfo& type);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    void OnParentChanged();
    Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the world places the object
    bool pendingDestroy_ = false;
    bool placed_ = false;             // in the world's lists, hooks may run
    bool dontDestroyOnLoad_ = false;
    bool freeing_ = false;            // in this frame's graveyard
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->pendingDestroy_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T, class Fn>
void GameObject::ForEachComponent(Fn&& fn) const {
    for (const auto& c : components_)
        if (!c->pendingDestroy_)
            if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->pendingDestroy_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class C>
Component* FieldBinder::FindComponentOf(GameObject& go) {
    return go.GetComponent<C>();
}

inline Transform& Component::transform() const { return object_->transform(); }
inline World& Component::world() const { return object_->world(); }

}  // namespace engine
