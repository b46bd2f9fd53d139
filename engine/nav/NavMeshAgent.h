#pragma once
// A character that walks the walkable mesh: give it a destination and it plans
// a path at once and follows it, speeding up to `speed`, turning about Y at
// `angularSpeed`, braking before the end when `autoBraking`, and stopping
// within `stoppingDistance`. Its object sits on the mesh surface, raised by
// `baseOffset`. A target it cannot reach sends it to the reachable point
// nearest to the target (PathPartial), where it stays.
//
// Moving the object from outside (setting its position) moves the agent there
// too, snapped to the mesh; a path it had is planned again from there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

#include <memory>

namespace engine {

class Navigation;
struct NavPoint;

class NavMeshAgent : public Component {
    OLDHOUSE_TYPE(NavMeshAgent)
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // metres per second at full pace
    float acceleration = 8.f;     // metres per second, per second
    float angularSpeed = 120.f;   // degrees per second
    float stoppingDistance = 0.f; // arrives this far from the end
    float radius = 0.5f;
    float height = 2.f;
    float baseOffset = 0.f;       // the object's height above the mesh surface
    bool autoBraking = true;
    // A stopped agent keeps its path but stands; clearing the flag walks on.
    bool isStopped = false;

    void Fields(FieldBinder& f) override {
        f("speed", speed)("acceleration", acceleration)("angularSpeed", angularSpeed);
        f("stoppingDistance", stoppingDistance)("radius", radius)("height", height);
        f("baseOffset", baseOffset)("autoBraking", autoBraking);
    }
    std::optional<std::string> Validate() const override;

    // Plans a path to the mesh point nearest to target and starts walking it.
    // False (and the old path kept) when the agent or the target is off the mesh.
    bool SetDestination(const Vec3& target);
    // The last target given to SetDestination.
    const Vec3& destination() const { return destination_; }
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    // Drops the path, and the stop with it: the next destination is walked to.
    void ResetPath();
    // Puts the agent at the mesh point nearest to position at once, without a
    // path, and drops the path it had. False when there is no mesh near.
    bool Warp(const Vec3& position);

    Vec3 velocity() const { return velocity_; }
    // Along the path from here to its end; 0 without a path.
    float remainingDistance() const { return remaining_; }
    // Kept after arrival, until ResetPath, Warp, a new destination or switching off.
    bool hasPath() const { return hasPath_; }
    // Paths are planned at once, never in the background.
    bool pathPending() const { return false; }
    // Of the current path; PathInvalid without one.
    NavMeshPathStatus pathStatus() const { return hasPath_ ? status_ : NavMeshPathStatus::PathInvalid; }
    // Plans from here to target without walking it (see Navigation::CalculatePath).
    bool CalculatePath(const Vec3& target, NavMeshPath& path);
    bool isOnNavMesh();
    // The corners still ahead, from the agent to the end of its path.
    void CopyCorners(NavMeshPath& out);

protected:
    void OnStateChanged() override;

private:
    friend class Navigation;
    struct Walker;  // the Detour side: corridor and corner buffers

    void Move(float deltaTime);
    void OnMeshChanged() { syncPending_ = true; }
    void OnNavigationGone() { nav_ = nullptr; live_ = false; }
    // Catches up after a switch-on, a new mesh or a move from outside: finds
    // the agent's place on the mesh again and plans its path anew. False off the mesh.
    bool Sync();
    bool Plan(const NavPoint& goal);  // false when there is no way at all
    void Place(const Vec3& onMesh, const Quat& rotation);
    void DropPath();
    void Halt();

    std::unique_ptr<Walker> walker_;
    Navigation* nav_ = nullptr;
    bool live_ = false;
    bool hasPath_ = false;
    bool truncated_ = false;  // the path stops short of a far target: plan again on arrival
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vec3 destination_{0.f};
    Vec3 goal_{0.f};          // the destination as it lies on the mesh
    Vec3 velocity_{0.f};
    float pace_ = 0.f;        // current speed along the path
    float remaining_ = 0.f;
    uint64_t placedStamp_ = 0;  // the transform's stamp when this agent last placed it
    bool syncPending_ = true;
    bool placePending_ = false;  // found its place on the mesh; the object follows in the next move
};

}  // namespace engine
