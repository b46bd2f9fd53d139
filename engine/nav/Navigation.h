#pragma once
// The walkable mesh of the scene in play and the agents that walk it. When a
// scene loads, the mesh is built from the geometry under NavMeshStatic markers
// with the scene's "navigation" settings; agents then move in the navigation
// phase of every frame, after the behaviours' Update.
//
//   auto* nav = world.system<engine::Navigation>();
//   engine::NavMeshPath path;
//   if (nav->CalculatePath(from, to, path) && path.status == engine::NavMeshPathStatus::PathComplete) ...
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavSettings.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshRuntime;

// What the last build made, for tools, tests and benchmarks.
struct NavBuildInfo {
    size_t triangles = 0;  // input triangles
    int tiles = 0;
    int polygons = 0;
    double milliseconds = 0.0;
};

class Navigation final : public EngineSystem {
public:
    explicit Navigation(World& world);
    ~Navigation() override;

    void OnSceneLoaded(World& world, const nlohmann::json& settings) override;
    void MoveAgents(World& world, float deltaTime) override;

    // Rebuilds the mesh from the marked geometry as it is now; false when
    // nothing walkable came out. The second form keeps the new settings.
    bool Build();
    bool Build(const NavSettings& settings);
    // Threads a build may use; 0 lets it choose (up to four). The mesh is the
    // same whatever the number.
    int buildThreads = 0;
    const NavSettings& settings() const { return settings_; }
    bool hasMesh() const;
    const NavBuildInfo& lastBuild() const { return lastBuild_; }

    // Fills path from the mesh point nearest to `from` towards the one nearest
    // to `to`: true for a complete or partial path, false (PathInvalid) when
    // either end is off the mesh.
    bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const;
    // The mesh point nearest to point, if one lies within maxDistance.
    std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;
    // Where a straight walk over the mesh from `from` to `to` meets the mesh's
    // edge; nothing when it gets through.
    std::optional<Vec3> Raycast(const Vec3& from, const Vec3& to) const;

private:
    // Agents reach the live mesh and join the list of those that move;
    // carving obstacles block their ground while they are on the list.
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    NavMeshRuntime& runtime() const { return *runtime_; }
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    void Carve(NavMeshObstacle& obstacle);
    void Uncarve(NavMeshObstacle& obstacle);
    // Ground was blocked or freed: agents plan their paths again.
    void ReplanAgents();

    World& world_;
    NavSettings settings_;
    std::unique_ptr<NavMeshRuntime> runtime_;
    std::vector<NavMeshAgent*> agents_;  // in the order they came alive: same inputs, same moves
    std::vector<NavMeshObstacle*> obstacles_;  // carving now
    NavBuildInfo lastBuild_;
};

}  // namespace engine
