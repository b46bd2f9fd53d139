#pragma once
#include "engine/core/FieldBinder.h"
#include "engine/core/Lookups.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

// Anything attached to a scene object: behaviours, colliders, renderers, texts.
class Component : public Object {
public:
    virtual const TypeInfo& type() const = 0;
    // Describes the fields data files may set (see FieldBinder).
    virtual void Fields(FieldBinder&) {}
    // Declares the names it looks up at run time (see Lookups.h), for the content lint.
    virtual void Lookups(LookupBinder&) const {}
    // The text a component shows (UI labels, 3D text), for dumps and tests.
    virtual const std::string* DisplayText() const { return nullptr; }
    // After a data file set the fields: an error text when the values make no sense.
    virtual std::optional<std::string> Validate() const { return std::nullopt; }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    // Creation order; ties in execution order are broken by it.
    uint64_t creationSerial() const { return serial_; }
    void SetEnabled(bool on);
    // Destroy() was asked for this component or it is being taken off now.
    bool isBeingDestroyed() const { return pendingDestroy_ || removed_; }

protected:
    // Called when enabled() or the object's place in an active hierarchy changes.
    virtual void OnStateChanged() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool pendingDestroy_ = false;
    bool removed_ = false;  // taken off its object, freed with this frame's graveyard
    uint64_t serial_ = 0;  // creation order, the tie-break after execution order
};

}  // namespace engine
