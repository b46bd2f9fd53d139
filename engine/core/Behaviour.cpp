/*
 * Passes a behaviour's requests on to its world, which does the actual work for routines, lookups,
 * creation and destruction. Starting a routine or stopping all of them hands over this behaviour
 * as the owner, while stopping a single one needs just its id.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

// When SetEnabled triggers this, enabled() already returns the new value, so the world can judge
// the live state from it.
void Behaviour::OnStateChanged() { world().OnLiveChanged(*this); }

RoutineId Behaviour::StartCoroutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineId id) { world().StopRoutine(id); }
void Behaviour::StopAllCoroutines() { world().StopRoutines(*this); }

Time& Behaviour::time() const { return world().time(); }
Random& Behaviour::random() const { return world().random(); }
GameObject* Behaviour::Find(std::string_view nameOrPath) const { return world().Find(nameOrPath); }
GameObject* Behaviour::FindWithTag(std::string_view tag) const { return world().FindWithTag(tag); }
std::vector<GameObject*> Behaviour::FindGameObjectsWithTag(std::string_view tag) const {
    return world().FindGameObjectsWithTag(tag);
}

GameObject* Behaviour::Instantiate(std::string_view path, GameObject* parent) const {
    return world().Instantiate(path, parent);
}
GameObject* Behaviour::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                   GameObject* parent) const {
    return world().Instantiate(path, position, rotation, parent);
}
GameObject* Behaviour::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                   GameObject* parent) const {
    return world().Instantiate(prefab, position, rotation, parent);
}

void Behaviour::Destroy(GameObject* object, float delaySeconds) const { world().Destroy(object, delaySeconds); }
void Behaviour::Destroy(Component* component) const { world().Destroy(component); }
// Null is ignored. Deactivation comes first so that the object is already inactive while it waits
// for the deferred destruction.
void Behaviour::DeactivateAndDestroy(GameObject* object) const {
    if (!object) return;
    object->SetActive(false);
    world().Destroy(object);
}

}  // namespace engine
