/*
 * Keeps a grandfather at one post, sends him out to a target and brings him back after a search.
 * Sightings, commands and outside writers all work through the static PositionGo, which
 * WalkOrGuard reads in each frame spent in kWalk. Start has to run first, because it sets the post
 * that the search and the stuck test fall back on. Falls and captures are left to the methods of
 * SonGrandfatherBase.
 */
#include "game/enemies/GrandPaSon.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/zones/CameraZones.h"

#include <glm/geometric.hpp>

namespace game {

OLDHOUSE_REGISTER(GrandPaSon)

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

// He watches the player even while someone else holds them.
constexpr CatcherTraits Catcher() {
    CatcherTraits c = SonGrandfatherBase::kCatcher;
    c.sightIgnoresPlayerDeath = true;
    return c;
}
constexpr SonGrandfatherTraits kTraits{
    .smgDownTime = 30.f, .otherDownTime = 100.f, .laughsEveryKick = false, .catcher = Catcher()};

}  // namespace

GrandPaSon::GrandPaSon()
    : SonGrandfatherBase(kTraits,
                         CatcherParts{&CameraGrandPA, &CameraGrandPApos, &CameraGrandPArot, &HumanPAPos, &VG::SonSee}) {
    AngleSee = 150.f;
    TimerAttack = 0.4f;  // a quick grab; every later hold lasts the full second
}

void GrandPaSon::Lookups(engine::LookupBinder& l) const {
    SonGrandfatherBase::Lookups(l);
    l.Object("CameraGrandPaSon").Object("VendingVodaP1").Object("VendingVodaP2");
}

// ---------------------------------------------------------------- creation

void GrandPaSon::Start() {
    // His own camera first, so a second grandfather never takes it.
    engine::Transform* own = transform().Find("CameraGrandPaSon");
    TakeParts(own ? &own->gameObject() : Find("CameraGrandPaSon"));
    // PositionGo outlives the scene, so without this he would set off for the last scene's target.
    // State2 is not cleared: a command given before he exists is still obeyed.
    PositionGo = DefaultPosition = HumanPAPos = PostPosition();
    SetAnimate("idle");
    SaveDeathCamera();
    engine::NavMeshAgent* walker = agent();
    if (VG::GameMode == 3) {
        AngleSee = 100.f;
        if (walker) walker->speed = 2.f;
    } else if (VG::GameMode == 2) {
        AngleSee = 180.f;
        if (walker) walker->speed = 3.8f;
    }
}

// ---------------------------------------------------------------- every frame

void GrandPaSon::Update() {
    if (VG::PauseGame) {
        TeleporteT(transform().position());
        ReleaseAfterPause();
        return;
    }
    // Commands come after the sight steps, so a command's target replaces one that sight chose in
    // the same frame, and StateStep already walks to it.
    SightTest();
    SightMemory();
    TakeCommand();
    StateStep();
    StuckTest();
    Footsteps();
    ReleaseAfterPause();
}

// A command only gives him a new target; what he is doing goes on.
void GrandPaSon::TakeCommand() {
    switch (State2) {
        case kComeToPlayer:
            State2 = 0;
            PositionGo = PlayerPosition();
            break;
        case kGoToZonePoint: {
            State2 = 0;
            const int pick = random().Range(0, 3);
            PositionGo = pick == 0 ? Zone5::GApoint1 : pick == 1 ? Zone5::GApoint2 : Zone5::GApoint3;
            break;
        }
        case kGoToVending:
            State2 = 0;
            // The nearer machine three times in four.
            PositionGo = NamedPosition(random().Range(0, 4) == 0 ? "VendingVodaP2" : "VendingVodaP1", PositionGo);
            break;
        default: break;
    }
}

void GrandPaSon::StateStep() {
    switch (State) {
        case kWalk: WalkOrGuard(); break;
        case kSearch: Search(); break;
        case kDown: LieDown(); break;
        case kAttack: Attack(); break;
        case kAfterKick: AfterKick(); break;
        default: break;
    }
}

void GrandPaSon::WalkOrGuard() {
    const Vec3 me = transform().position();
    const bool atPost = glm::distance(me, DefaultPosition) <= kAtPost;
    CameraPosition = atPost;
    if (atPost) SetAnimate("idle");
    // Arrival (2 m) is wider than the post (1 m). Coming home he is, say, 1.8 m away: arrived but
    // not yet at his post, so he searches there too while the walk below carries him on.
    if (glm::distance(PositionGo, me) <= kArrive) {
        if (atPost) {
            PositionGo = DefaultPosition;  // a target at his post keeps him there
        } else {
            State = kSearch;
            TimerSearch = kSearchTime;
        }
    } else {
        SetAnimate("walk");
    }
    // The last metres are walked while he looks round.
    WalkTowards(PositionGo);
}

void GrandPaSon::Search() {
    SetAnimate("search");
    TimerSearch -= time().deltaTime;
    if (TimerSearch > 0.f) return;
    State = kWalk;
    PositionGo = DefaultPosition;
}

void GrandPaSon::StuckTest() {
    const Vec3 me = transform().position();
    // The limit is per frame: at 2 m/s and 60 frames a second he moves about 0.033 m, far above
    // 0.001. Sitting at his post also counts as still, which merely names the post as his target
    // again. Running after StateStep lets "idle" replace the "walk" set there.
    if (glm::distance(me, PositionOld) < kStuckMove && State == kWalk) {
        SetAnimate("idle");
        TimerZastryala += time().deltaTime;
        if (TimerZastryala > kStuckTime) {
            TimerZastryala = 0.f;
            PositionGo = DefaultPosition;
        }
    } else {
        TimerZastryala = 0.f;
    }
    PositionOld = me;
}

}  // namespace game
