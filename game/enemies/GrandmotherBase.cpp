/*
 * Moves a grandmother round a loop of walking to a shared target, searching there for five seconds
 * and choosing the next target. State drives the loop: 0 walks, 1 searches, and the states from
 * kDown to kAfterKick hand over to the fall or the capture. Start collects her points and camera
 * before the first Update. In each frame the shared sight steps run first and may rewrite the walk
 * target, the search timer or State, and the state step then acts on the result.
 */
#include "game/enemies/GrandmotherBase.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandmotherRoute.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
using engine::Vec3;
using VG = VariblesGlobal;
}  // namespace

// The camera and position members are constructed after the base, so the base may only store their
// addresses here. Both classes keep references into traits, which therefore has to outlive her.
GrandmotherBase::GrandmotherBase(const GrandmotherTraits& traits)
    : GrandparentBase(traits.catcher, CatcherParts{&CameraGrandMA, &CameraGrandMApos, &CameraGrandMArot, &HumanMaPos,
                                                   &VG::MaSee}),
      traits_(traits) {}

// Her walk's points are declared by the scene's GrandmotherRoute.
void GrandmotherBase::Lookups(engine::LookupBinder& l) const {
    GrandparentBase::Lookups(l);
    l.Optional().Tag("SpawnGrandMa");
    if (FindsDeathCameraByName()) l.Object("CameraGrandMA");
    l.Template(traits_.bodyTemplate);
    l.Sound("soundHuman/SoundGrannyLaught2");
}

// ---------------------------------------------------------------- creation

void GrandmotherBase::Start() {
    for (engine::GameObject* spot : FindGameObjectsWithTag("SpawnGrandMa"))
        ArrayPoinstGo.push_back(spot->transform().position());
    // A route marked classicOnly leaves route_ empty for a variant without classicRoutes, and she
    // then gets no points from it.
    if (GrandmotherRoute* route = FindObjectOfType<GrandmotherRoute>())
        if (!route->classicOnly || traits_.classicRoutes) route_ = route;
    TakeParts(FindDeathCamera());
    FirstTarget();
    // This is her home: Respawn puts her back here after a capture.
    HumanMaPos = transform().position();
    SetAnimate("walk");
    SaveDeathCamera();
    // These two modes override the sight angle and the walking speed she was created with; in
    // other modes both stay as they were.
    if (VG::GameMode == 3) {
        AngleSee = 90.f;
        if (agent()) agent()->speed = 1.8f;
    } else if (VG::GameMode == 2) {
        AngleSee = 160.f;
        if (agent()) agent()->speed = 3.5f;
    }
}

void GrandmotherBase::FirstTarget() {
    const GrandmotherRoute* route = route_.Get();
    if (!route) return;
    // A name that finds no object is stored as the origin, whereas a missing firstTarget below
    // leaves the walk target unchanged.
    if (route->pointsFixedAtStart)
        for (const std::string& point : route->points) fixedPoints_.push_back(NamedPosition(point, Vec3(0.f)));
    if (!route->firstTarget.empty()) WalkTarget() = NamedPosition(route->firstTarget, WalkTarget());
}

engine::GameObject* GrandmotherBase::FindDeathCamera() const {
    // Her own camera first, so two grandmothers never share one.
    if (engine::Transform* own = transform().Find("CameraGrandMA")) return &own->gameObject();
    return Find("CameraGrandMA");
}

// ---------------------------------------------------------------- every frame

void GrandmotherBase::Update() {
    // The sight test comes before the state step, so a catch starts its capture in the same frame.
    // The release comes last because the steps between may set the agent moving.
    HoldWhilePaused();
    SightTest();
    SightMemory();
    StateStep();
    StuckTest();
    Footsteps();
    ReleaseAfterPause();
}

void GrandmotherBase::StateStep() {
    switch (State) {
        case 0:
            SetAnimate("walk");
            GoDefault();
            break;
        case 1:
            SetAnimate("search");
            TimerSearch -= time().deltaTime;
            // A sighting sets TimerSearch to zero, so it ends the search in the same frame instead
            // of after five seconds.
            if (TimerSearch <= 0.f) {
                GeneratePosition();
                State = 0;
            }
            break;
        case kDown: Fall(); break;
        case kAttack: Attack(); break;
        case kAfterKick: AfterKick(); break;
        default: break;
    }
}

void GrandmotherBase::StuckTest() {
    const Vec3 me = transform().position();
    Vec3& old = LastPosition();
    // Only walking counts, as she stands still on purpose while searching or capturing. One frame
    // with a move of at least stuckMove starts the count again.
    if (glm::distance(me, old) < traits_.stuckMove && State == 0) {
        TimerZastryala += time().deltaTime;
        // The state step has already asked for "walk" in this frame; running after it lets "idle"
        // have the last word.
        if (TimerZastryala > traits_.idleAfter) SetAnimate("idle");
        if (TimerZastryala > kStuckTime) {
            TimerZastryala = 0.f;
            GeneratePosition();
        }
    } else {
        TimerZastryala = 0.f;
    }
    old = me;
}

void GrandmotherBase::Fall() {
    Instantiate(traits_.bodyTemplate, transform().position(), transform().rotation());
    DeactivateAndDestroy(&gameObject());
}

void GrandmotherBase::Laugh() {
    // The upper bound is excluded, so the draw is 0, 1 or 2 and she laughs after about one kick in
    // three.
    if (random().Range(0, 3) == 0) Instantiate("soundHuman/SoundGrannyLaught2");
}

// ---------------------------------------------------------------- the walk

void GrandmotherBase::GoDefault() {
    const Vec3 me = transform().position();
    const Vec3& go = WalkTarget();
    if (glm::distance(go, me) <= kArrive) {
        State = 1;
        TimerSearch = kSearchTime;
        // She is put where she already stands, as in a pause or a capture, to stay there while she
        // searches.
        TeleporteT(me);
        return;
    }
    WalkTowards(go);
}

// A point may equal the one just searched; only the spawn spots avoid that.
void GrandmotherBase::GeneratePosition() {
    SetAnimate("walk");
    const GrandmotherRoute* route = route_.Get();
    if (!route) return;
    // A reference to the shared target, so a choice made here counts for whoever shares it.
    // Without a route or any points the old target stays.
    Vec3& go = WalkTarget();
    if (route->spawnPoints) {
        if (!ArrayPoinstGo.empty()) go = _GetNewPoint();
    } else if (route->pointsFixedAtStart) {
        if (!fixedPoints_.empty()) go = fixedPoints_[static_cast<size_t>(random().Range(0, static_cast<int>(fixedPoints_.size())))];
    } else if (!route->points.empty()) {
        // The name is looked up now, so an object that has moved gives its present place; one not
        // found keeps the current target.
        go = NamedPosition(route->points[static_cast<size_t>(random().Range(0, static_cast<int>(route->points.size())))], go);
    }
}

// Three draws at most, so the same spot can still come up, and always does when it is the only
// one.
Vec3 GrandmotherBase::_GetNewPoint() { return DrawOtherPoint(ArrayPoinstGo, WalkTarget()); }

}  // namespace game
