#pragma once
// A subsystem that joins the frame at fixed points (input, physics, pointer
// picking, navigation, animation, drawing). The world calls every system's hook
// at its place in the frame order; a system overrides the phases it serves.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;
class GameObject;
class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void SampleInput(World&) {}
    virtual void PhysicsStep(World&, float fixedDeltaTime) {}
    virtual void DeliverContacts(World&) {}
    virtual void DispatchPointer(World&) {}
    virtual void MoveAgents(World&, float deltaTime) {}
    virtual void Animate(World&, float deltaTime) {}
    virtual void Draw(World&) {}
    // Called just before an object is freed, so systems can drop what they keep for it.
    virtual void OnObjectDestroyed(World&, GameObject&) {}
    // A component that systems mirror (a collider, a body) was switched on or off,
    // joined or left an active hierarchy, or is being removed.
    virtual void OnComponentChanged(World&, Component&) {}
    // After a scene's objects are placed (awake, not yet started), with its settings.
    virtual void OnSceneLoaded(World&, const nlohmann::json& settings) {}
};

}  // namespace engine
