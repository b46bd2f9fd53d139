#pragma once
// A subsystem that joins the frame at fixed points (input, physics, pointer
// picking, navigation, animation, drawing). The world calls every system's hook
// at its place in the frame order; a system overrides the phases it serves.
namespace engine {

class World;
class GameObject;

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
};

}  // namespace engine
