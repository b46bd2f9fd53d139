#pragma once
// A subsystem that joins the frame at fixed points (input, physics, pointer
// picking, navigation, animation, drawing). The world calls every system's hook
// at its place in the frame order; a system overrides the phases it serves.
#include <nlohmann/json_fwd.hpp>

#include <memory>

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

// Systems every world carries, headless or not (physics, navigation, ...),
// register a factory from a static initialiser; each world makes its own set,
// in ascending order, and owns them.
using SystemFactory = std::unique_ptr<EngineSystem> (*)(World&);
void RegisterStandardSystem(int order, SystemFactory factory);

}  // namespace engine

// In a .cpp: OLDHOUSE_STANDARD_SYSTEM(Name, order, factory)
#define OLDHOUSE_STANDARD_SYSTEM(Name, order, factory)                               \
    namespace {                                                                     \
    const bool Name##Registered = (::engine::RegisterStandardSystem(order, factory), true); \
    }

namespace engine {

}  // namespace engine
