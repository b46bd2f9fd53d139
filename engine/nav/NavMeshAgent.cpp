#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/internal/NavMeshRuntime.h"

#include <DetourPathCorridor.h>

#include <cmath>

namespace engine {

OLDHOUSE_REGISTER(NavMeshAgent)

namespace {

// Closer than this to the end counts as there (Detour drops corners this near).
constexpr float kArrived = 0.01f;
constexpr int kMaxCorners = 8;
constexpr float kSideStep = 0.02f;  // the hair aside off an edge the path is pulled along

float YawDegrees(const Vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Turns about Y from the object's heading towards direction by at most maxDegrees.
Quat TurnTowards(const Vec3& forward, const Vec3& direction, float maxDegrees) {
    const float current = YawDegrees(forward);
    const float delta = std::remainder(YawDegrees(direction) - current, 360.f);
    return AngleAxisDegrees(current + std::clamp(delta, -maxDegrees, maxDegrees), axis::Up);
}

}  // namespace

struct NavMeshAgent::Walker {
    dtPathCorridor corridor;
    bool onMesh = false;
    dtPolyRef goalPoly = 0;
    float corners[3 * kMaxCorners];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];

    Walker() { corridor.init(NavMeshRuntime::kMaxPathPolys); }
    Vec3 position() const { return ToVec3(corridor.getPos()); }
    Vec3 corner(int i) const { return ToVec3(&corners[3 * i]); }
};

NavMeshAgent::NavMeshAgent() : walker_(std::make_unique<Walker>()) {}

NavMeshAgent::~NavMeshAgent() {
    if (nav_) nav_->Unregister(*this);
}

std::optional<std::string> NavMeshAgent::Validate() const {
    const struct {
        const char* name;
        float value;
    } checks[] = {{"speed", speed},
                  {"acceleration", acceleration},
                  {"angularSpeed", angularSpeed},
                  {"stoppingDistance", stoppingDistance},
                  {"radius", radius},
                  {"height", height}};
    for (const auto& c : checks)
        if (!(c.value >= 0.f)) return "field \"" + std::string(c.name) + "\": must not be negative";
    return std::nullopt;
}

void NavMeshAgent::OnStateChanged() {
    const bool live = enabled() && gameObject().activeInHierarchy() && !gameObject().IsDestroying();
    if (live == live_) return;
    live_ = live;
    if (live) {
        nav_ = world().system<Navigation>();
        if (nav_) nav_->Register(*this);
        syncPending_ = true;  // snapped to the mesh where its object now stands
    } else {
        // Switched off it stays where it is and forgets where it was going.
        if (nav_) nav_->Unregister(*this);
        DropPath();
        walker_->onMesh = false;
    }
}

bool NavMeshAgent::Sync() {
    if (!live_ || !nav_ || !nav_->hasMesh()) return false;
    Transform& t = transform();
    if (!syncPending_ && t.changeStamp() == placedStamp_) return walker_->onMesh;
    syncPending_ = false;
    placedStamp_ = t.changeStamp();
    const NavPoint at = nav_->runtime().Nearest(t.position() - Vec3(0.f, baseOffset, 0.f));
    walker_->onMesh = static_cast<bool>(at);
    if (!at) {
        DropPath();
        return false;
    }
    walker_->corridor.reset(at.poly, &at.position.x);
    placePending_ = true;
    if (hasPath_ && !Plan(nav_->runtime().Nearest(destination_))) DropPath();
    return true;
}

bool NavMeshAgent::Plan(const NavPoint& goal) {
    Walker& w = *walker_;
    const NavPolyPath found = nav_->runtime().FindPath({w.corridor.getFirstPoly(), w.position()}, goal);
    if (found.status == NavMeshPathStatus::PathInvalid) return false;
    w.corridor.setCorridor(&found.end.x, found.polys, found.count);
    w.goalPoly = goal.poly;
    goal_ = goal.position;
    hasPath_ = true;
    status_ = found.status;
    truncated_ = found.truncated;
    remaining_ = Distance(w.position(), found.end);  // until the first move measures the corners
    return true;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!Sync()) return false;
    const NavPoint goal = nav_->runtime().Nearest(target);
    if (!goal) return false;
    destination_ = target;
    // Behaviours repeat the same target every frame: keep walking the path there.
    if (hasPath_ && goal.poly == walker_->goalPoly && Distance(goal.position, goal_) < 1e-4f) return true;
    return Plan(goal);
}

void NavMeshAgent::ResetPath() {
    DropPath();
    isStopped = false;
}

void NavMeshAgent::DropPath() {
    hasPath_ = false;
    truncated_ = false;
    remaining_ = 0.f;
    Halt();
    Walker& w = *walker_;
    w.goalPoly = 0;
    if (w.onMesh) w.corridor.reset(w.corridor.getFirstPoly(), w.corridor.getPos());
}

void NavMeshAgent::Halt() {
    velocity_ = Vec3(0.f);
    pace_ = 0.f;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!live_ || !nav_ || !nav_->hasMesh()) return false;
    const NavPoint at = nav_->runtime().Nearest(position);
    if (!at) return false;
    DropPath();
    walker_->onMesh = true;
    walker_->corridor.reset(at.poly, &at.position.x);
    syncPending_ = false;
    Place(at.position, transform().rotation());
    return true;
}

void NavMeshAgent::Place(const Vec3& onMesh, const Quat& rotation) {
    Transform& t = transform();
    t.SetPositionAndRotation(onMesh + Vec3(0.f, baseOffset, 0.f), rotation);
    // A transform takes a new stamp only when it moves while clean; reading it
    // back cleans it, so the next move from outside shows.
    (void)t.position();
    placedStamp_ = t.changeStamp();
    placePending_ = false;
}

bool NavMeshAgent::isOnNavMesh() { return Sync(); }

bool NavMeshAgent::CalculatePath(const Vec3& target, NavMeshPath& path) {
    if (!Sync()) {
        path.Clear();
        return false;
    }
    return nav_->runtime().CalculatePath(walker_->position(), target, path);
}

void NavMeshAgent::CopyCorners(NavMeshPath& out) {
    out.Clear();
    if (!Sync() || !hasPath_) return;
    const dtPathCorridor& c = walker_->corridor;
    nav_->runtime().Corners(ToVec3(c.getPos()), ToVec3(c.getTarget()), c.getPath(), c.getPathCount(), out);
    out.status = status_;
}

void NavMeshAgent::Move(float deltaTime) {
    if (!Sync()) return;
    Walker& w = *walker_;
    const NavMeshRuntime& rt = nav_->runtime();
    const Vec3 here = w.position();
    Quat rotation = transform().rotation();
    bool turned = false;

    if (!hasPath_ || isStopped || deltaTime <= 0.f) {
        Halt();
    } else {
        const int n = w.corridor.findCorners(w.corners, w.flags, w.polys, kMaxCorners, rt.query(), &rt.filter());
        // Without the end among the corners found, the rest is measured as the crow flies.
        const bool endInSight = n == 0 || (w.flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
        float length = 0.f;
        Vec3 from = here;
        for (int i = 0; i < n; ++i) {
            length += Distance(from, w.corner(i));
            from = w.corner(i);
        }
        if (!endInSight) length += Distance(from, ToVec3(w.corridor.getTarget()));
        remaining_ = length;

        if (endInSight && remaining_ <= std::max(stoppingDistance, kArrived)) {
            Halt();
            // A path cut short by its length goes on from here.
            if (truncated_) Plan(rt.Nearest(destination_));
        } else {
            float wanted = speed;
            // Braking at the pace it speeds up leaves it at rest where the path ends.
            if (autoBraking && endInSight)
                wanted = std::min(wanted, std::sqrt(2.f * acceleration * std::max(0.f, remaining_ - stoppingDistance)));
            pace_ = wanted < pace_ ? wanted : std::min(wanted, pace_ + acceleration * deltaTime);
            float step = pace_ * deltaTime;
            if (endInSight) step = std::min(step, remaining_ - stoppingDistance);

            // Along the corners, so a step past a corner turns with the path.
            Vec3 to = here;
            for (int i = 0; i < n && step > 0.f; ++i) {
                const float d = Distance(to, w.corner(i));
                if (step <= d) {
                    to += (w.corner(i) - to) * (step / d);
                    step = 0.f;
                } else {
                    to = w.corner(i);
                    step -= d;
                }
            }
            const int planned = w.corridor.getPathCount();
            w.corridor.movePosition(&to.x, rt.query(), &rt.filter());
            // A path pulled tight along an edge can slip into a sliver of ground
            // beside it whose only way on is back: the corridor grows. Step a hair
            // to either side instead, so the agent keeps to the ground it planned.
            if (w.corridor.getPathCount() > planned) {
                const Vec3 along = to - here;
                const float length = std::sqrt(along.x * along.x + along.z * along.z);
                if (length > 0.f) {
                    const Vec3 side = Vec3(-along.z, 0.f, along.x) * (kSideStep / length);
                    for (const Vec3& aside : {to + side, to - side}) {
                        w.corridor.movePosition(&aside.x, rt.query(), &rt.filter());
                        if (w.corridor.getPathCount() <= planned) break;
                    }
                }
            }
            velocity_ = (w.position() - here) / deltaTime;
            const Vec3 flat(velocity_.x, 0.f, velocity_.z);
            if (glm::dot(flat, flat) > 1e-8f) {
                rotation = TurnTowards(transform().forward(), flat, angularSpeed * deltaTime);
                turned = true;
            }
        }
    }
    if (placePending_ || turned || w.position() != here) Place(w.position(), rotation);
}

}  // namespace engine
