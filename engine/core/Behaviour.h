#pragma once
// A behaviour: game logic on a scene object. Override the hooks it needs; only
// types that override Update, FixedUpdate or LateUpdate are ticked.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
struct Collision;
class Random;
struct Time;
class Prefab;

class Behaviour : public Component {
public:
    // Lifecycle, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics and pointer callbacks, delivered after the step that found them.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnApplicationPause(bool paused) {}

    // Enabled, on an object active in its hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Timed routines.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // What game code reaches for most, forwarded to the world.
    Time& time() const;
    Random& random() const;
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    // Creates a template by resource path ("UI/infobox"); null when there is none.
    // With the template's own transform, local to parent (how UI goes under a canvas).
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr) const;
    GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr) const;
    GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr) const;
    // Deferred to the end of the frame (or the end of the frame after the delay).
    void Destroy(GameObject* object, float delaySeconds = 0.f) const;
    void Destroy(Component* component) const;
    // The game's way of removing an object: deactivate now, destroy at the end of the frame.
    void DeactivateAndDestroy(GameObject* object) const;

protected:
    void OnStateChanged() override;

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    bool live_ = false;      // cached isActiveAndEnabled
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    int routines_ = 0;       // live routines this behaviour owns
};

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
T* Behaviour::FindObjectOfType() const {
    return world().FindObjectOfType<T>();
}
}  // namespace engine
