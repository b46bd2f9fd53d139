/*
 * Owns the runtime mesh and keeps agents and obstacles in step with it. A build collects the
 * scene's geometry, adds the volumes of carving obstacles, bakes a blob and loads it; then the
 * listed obstacles block their polygons again and the listed agents are marked to find their
 * place. Adding or removing an obstacle changes polygon flags and marks the agents in the same
 * way, without a build. Both lists hold plain pointers, so a member must leave its list before it
 * dies.
 */
#include "engine/nav/Navigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/internal/NavGeometry.h"
#include "engine/nav/internal/NavMeshBuilder.h"
#include "engine/nav/internal/NavMeshRuntime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace engine {

const char* ToString(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete: return "PathComplete";
        case NavMeshPathStatus::PathPartial: return "PathPartial";
        case NavMeshPathStatus::PathInvalid: return "PathInvalid";
    }
    // Reached only by a value outside the enum.
    return "?";
}

Navigation::Navigation(World& world) : world_(world), runtime_(std::make_unique<NavMeshRuntime>()) {}

Navigation::~Navigation() {
    // Agents outliving the system (a world torn down) must not call back into it.
    for (NavMeshAgent* agent : agents_) agent->OnNavigationGone();
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->OnNavigationGone();
}

void Navigation::OnSceneLoaded(World& world, const nlohmann::json& settings) {
    std::vector<std::string> errors;
    // Has the same const type as settings["navigation"], so the conditional below binds a
    // reference instead of copying the JSON.
    static const nlohmann::json none;
    const nlohmann::json& navigation =
        settings.is_object() && settings.contains("navigation") ? settings["navigation"] : none;
    settings_ = ReadNavSettings(navigation, errors);
    for (const std::string& e : errors)
        Log::Error("scene \"" + world.activeSceneName() + "\" settings: " + e + "; the default is used");
    Build();
}

bool Navigation::Build(const NavSettings& settings) {
    settings_ = settings;
    return Build();
}

bool Navigation::Build() {
    const auto started = std::chrono::steady_clock::now();
    NavGeometry geometry = CollectNavGeometry(world_);
    // Every carving obstacle, switched on or not, has its ground cut out ahead.
    for (GameObject* go : world_.objects())
        if (!go->IsDestroying())
            for (const NavMeshObstacle* o : go->GetComponents<NavMeshObstacle>())
                if (o->carve && !o->isBeingDestroyed()) geometry.obstacles.push_back(ObstacleVolume(*o, settings_));
    std::vector<std::string> errors;
    NavBuildOptions options;
    options.threads = buildThreads;
    const NavMeshBlob blob = BuildNavMesh(geometry, settings_, options, errors);
    // The blob is loaded whether or not the bake reported errors; the result of the build is
    // judged by hasMesh() alone.
    if (auto loaded = runtime_->Load(blob, buildThreads); !loaded) errors.push_back(loaded.error());
    for (const std::string& e : errors) Log::Error("walkable mesh of \"" + world_.activeSceneName() + "\": " + e);

    lastBuild_ = {};
    lastBuild_.triangles = geometry.triangleCount();
    lastBuild_.tiles = static_cast<int>(blob.tiles.size());
    lastBuild_.polygons = runtime_->polygonCount();
    // Covers collecting, baking and loading, but not the carving below.
    lastBuild_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (hasMesh())
        Log::Debug("walkable mesh of \"" + world_.activeSceneName() + "\": " + std::to_string(lastBuild_.polygons) +
                   " polygons in " + std::to_string(lastBuild_.tiles) + " tiles, " +
                   std::to_string(lastBuild_.milliseconds) + " ms");
    // Every polygon reference changed: obstacles block their ground anew and
    // agents find their place again.
    for (NavMeshObstacle* obstacle : obstacles_) {
        // Must come before Carve, which turns away an obstacle that still holds polygons. Uncarve
        // would not do here: it would unblock old references in the new mesh.
        obstacle->blocked_.clear();
        Carve(*obstacle);
    }
    for (NavMeshAgent* agent : agents_) agent->OnMeshChanged();
    return hasMesh();
}

bool Navigation::hasMesh() const { return runtime_->loaded(); }

void Navigation::MoveAgents(World&, float deltaTime) {
    if (!hasMesh()) return;
    for (NavMeshAgent* agent : agents_) agent->Move(deltaTime);
}

bool Navigation::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const {
    return runtime_->CalculatePath(from, to, path);
}

std::optional<Vec3> Navigation::SamplePosition(const Vec3& point, float maxDistance) const {
    // Turns away NaN as well as negative distances; zero is let through.
    if (!(maxDistance >= 0.f)) return std::nullopt;
    const NavPoint p = runtime_->Nearest(point, Vec3(maxDistance));
    // The reach is given per axis, which can let in points near a corner of the box: with a reach
    // of 1, a point offset by (0.9, 0, 0.9) is about 1.27 away. The straight distance therefore
    // decides.
    if (!p || Distance(p.position, point) > maxDistance) return std::nullopt;
    return p.position;
}

std::optional<Vec3> Navigation::Raycast(const Vec3& from, const Vec3& to) const {
    // With no mesh the walk ends where it starts; an empty result would mean the way is clear.
    if (!hasMesh()) return from;
    return runtime_->Raycast(from, to);
}

void Navigation::Register(NavMeshAgent& agent) {
    // A second entry would move the agent twice in a frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void Navigation::Unregister(NavMeshAgent& agent) { std::erase(agents_, &agent); }

void Navigation::AddObstacle(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) != obstacles_.end()) return;
    obstacles_.push_back(&obstacle);
    // Does nothing without a mesh, but the obstacle is already listed, so the next Build carves
    // it.
    Carve(obstacle);
    ReplanAgents();
}

void Navigation::RemoveObstacle(NavMeshObstacle& obstacle) {
    // An obstacle that was not listed changes no ground, so the agents keep their paths.
    if (std::erase(obstacles_, &obstacle) == 0) return;
    Uncarve(obstacle);
    ReplanAgents();
}

void Navigation::Carve(NavMeshObstacle& obstacle) {
    // Refusing an obstacle that already holds polygons keeps its Block and Unblock calls paired.
    if (!hasMesh() || !obstacle.blocked_.empty()) return;
    for (dtPolyRef poly : runtime_->PolysUnder(ObstacleVolume(obstacle, settings_))) {
        runtime_->Block(poly);
        obstacle.blocked_.push_back(poly);
    }
}

void Navigation::Uncarve(NavMeshObstacle& obstacle) {
    if (hasMesh())
        for (uint64_t poly : obstacle.blocked_) runtime_->Unblock(static_cast<dtPolyRef>(poly));
    obstacle.blocked_.clear();
}

// Marks every listed agent, without checking whose path touches the changed ground.
void Navigation::ReplanAgents() {
    for (NavMeshAgent* agent : agents_) agent->OnMeshChanged();
}

}  // namespace engine
