#pragma once
// The physics of a world, on Bullet: every live collider and body is mirrored
// into a Bullet world, stepped at the fixed rate, and queried with rays and
// sphere casts. Trigger and collision contacts are gathered during the step and
// handed to behaviours after it, as enter, stay and exit, on both objects.
// Presses on the screen that no UI took are turned into a ray through the
// drawing camera; the first collider hit gets OnPointerDown/OnPointerUp.
//
//   auto& physics = Physics::Of(world());
//   if (auto hit = physics.Raycast(eye, dir, 50.f, ~Layers::Mask("Ignore Raycast")))
//       if (hit->gameObject().tag() == "PlayerHead") ...
#include "engine/core/Camera.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Pointer.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class CharacterController;
class Transform;

// Whether a query counts trigger volumes. The engine convention is that they
// do, so sight lines and aim rays want trigger zones on "Ignore Raycast".
enum class QueryTriggers : uint8_t { Collide, Ignore };

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;  // valid until the end of the frame
    GameObject& gameObject() const;
    Transform& transform() const;
    // The body the collider belongs to, if any.
    Rigidbody* rigidbody() const;
};

class Physics final : public EngineSystem, public PointerHandler {
public:
    explicit Physics(World& world);
    ~Physics() override;
    static Physics& Of(const World& world);

    Vec3 gravity{0.f, -9.81f, 0.f};

    // Queries see every collider as it stands now: poses and shapes changed since the last step included.
    // A ray that starts inside a solid shape does not hit that shape.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                      uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // Every collider along the ray, nearest first; `out` is reused.
    size_t RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers, std::vector<RaycastHit>& out);
    // A sphere swept from origin along direction; shapes it overlaps at the start do not count.
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // True when a sphere at center overlaps any collider of the mask.
    bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);

    size_t colliderCount() const;
    size_t bodyCount() const;

    // EngineSystem
    void PhysicsStep(World&, float fixedDeltaTime) override;
    void DeliverContacts(World&) override;
    void OnComponentChanged(World&, Component&) override;
    void OnObjectDestroyed(World&, GameObject&) override;
    void OnSceneLoaded(World&, const nlohmann::json& settings) override;
    // PointerHandler
    bool HandlePointer(World&, const PointerEvent&) override;

    // The character controller's motor works on the same Bullet world.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
