/*
 * Drives what several kinds of grandfather share: walking to a target, searching, standing at a
 * post, obeying commands and being swapped for a body when felled. The concrete type gives its
 * traits to the constructor and, through Calls(), pointers to its command, its commanded point and
 * its camera flag, so these methods read and write variables kept elsewhere. In each frame sight
 * may move _PositionGo, a command may change State as well, and StateStep then acts on both. Start
 * must come first, since it fills the patrol spots and the place he returns to when stuck.
 */
#include "game/enemies/GrandfatherBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/zones/CameraZones.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
using engine::Vec3;
using VG = VariblesGlobal;
}  // namespace

// The base receives only the addresses of these members. They are constructed after it, so its
// constructor may keep the pointers but must not read through them.
GrandfatherBase::GrandfatherBase(const GrandfatherTraits& traits)
    : GrandparentBase(traits.catcher, CatcherParts{&CameraGrandPA, &CameraGrandPApos, &CameraGrandPArot, &HumanPAPos,
                                                   &VG::PaSee}),
      traits_(traits) {
    AngleSee = 150.f;
}

void GrandfatherBase::Fields(engine::FieldBinder& f) {
    GrandparentBase::Fields(f);
    f("_Sound3D", _Sound3D);
}

// The body, the laughs and the 3D sound named here are the ones Fall, Laugh and _PlaySoundAlter
// create later; a new Instantiate there belongs in this list too.
void GrandfatherBase::Lookups(engine::LookupBinder& l) const {
    GrandparentBase::Lookups(l);
    // Without a post he wanders between the patrol spots; without those he stays put.
    l.Optional().Object("PositionCamera").Optional().Tag("SpawnGrandPa");
    if (FindsDeathCameraByName()) l.Object("CameraGrandPA");
    l.Template(traits_.bodyTemplate);
    l.Sound("soundHuman/SoundGrannyLaught1").Sound("soundHuman/SoundGrandpaLaught1");
    if (!_Sound3D.empty()) l.Template(_Sound3D);
}

// ---------------------------------------------------------------- creation

void GrandfatherBase::Start() {
    State = kWalk;
    TakeParts(FindDeathCamera());
    if (engine::GameObject* post = Find("PositionCamera")) {
        _PositionCamera = post;
        _PositionGo = post->transform().position();
    } else {
        // With his own place as target, the first Walk counts as arrived: he searches where he
        // stands and then draws a patrol spot.
        _PositionGo = transform().position();
    }
    // This is where he was placed, not his post; StuckTest sends him back to it.
    HumanPAPos = transform().position();
    SetAnimate("idle");
    SaveDeathCamera();
    engine::NavMeshAgent* walker = agent();
    switch (VG::GameMode) {
        case 3:
            AngleSee = 80.f;
            if (walker) walker->speed = 2.f;
            break;
        case 2:
            AngleSee = 180.f;
            if (walker) walker->speed = 3.8f;
            break;
        case 1:
            AngleSee = 100.f;
            if (walker) walker->speed = 3.8f;
            break;
        default: break;  // ghost: his template's speed, the widest view he never uses
    }
    for (engine::GameObject* spot : FindGameObjectsWithTag("SpawnGrandPa"))
        ArrayPoinstSon.push_back(spot->transform().position());
}

engine::GameObject* GrandfatherBase::FindDeathCamera() const {
    // His own camera first, so two grandfathers never share one.
    if (engine::Transform* own = transform().Find("CameraGrandPA")) return &own->gameObject();
    return Find("CameraGrandPA");
}

// ---------------------------------------------------------------- every frame

void GrandfatherBase::Update() {
    HoldWhilePaused();
    SightTest();  // seeing the player moves his walk target, never his state
    SightMemory();
    TakeCommand();
    StateStep();
    StuckTest();
    Footsteps();
    ReleaseAfterPause();
}

void GrandfatherBase::TakeCommand() {
    // A command waits while he falls or holds a caught player: taken now it
    // would cut the capture short and leave the player on his death camera,
    // or let him walk off a bullet that has already felled him.
    if (State == kDown || State == kAttack || State == kAfterKick) return;
    const GrandfatherCalls calls = Calls();
    // A reference into the concrete type's own variable, so writing 0 below really uses the
    // command up. Without that he would take it again every frame.
    int& command = *calls.State2;
    switch (command) {
        case kComeToPlayer:
            command = 0;
            State = kWalk;
            _PositionGo = PlayerPosition();
            break;
        case kGoToZonePoint: {
            command = 0;
            State = kWalk;
            // Draws 0, 1 or 2, so each of the three points has the same chance.
            const int pick = random().Range(0, 3);
            _PositionGo = pick == 0 ? Zone5::GApoint1 : pick == 1 ? Zone5::GApoint2 : Zone5::GApoint3;
            break;
        }
        case kGoToPoint: {
            command = 0;
            State = kWalk;
            _PositionGo = *calls._PositionGo2;
            // A point no complete path leads to sends him on his rounds instead.
            engine::NavMeshAgent* walker = agent();
            path_.Clear();
            // A path that gets only part of the way counts as none, and so does a missing agent.
            // The draw that follows avoids the point just refused, as _PositionGo already holds
            // it.
            if (!walker || !walker->CalculatePath(_PositionGo, path_) ||
                path_.status != engine::NavMeshPathStatus::PathComplete)
                _PositionGo = _GetNewPoint();
            break;
        }
        default: break;
    }
}

void GrandfatherBase::StateStep() {
    switch (State) {
        // Nothing in this state ends it; a command does, by setting kWalk.
        case kAtPost: SetAnimate("idle"); break;
        case kSearch: Search(); break;
        case kDown: Fall(); break;
        case kAttack: Attack(); break;
        case kAfterKick: AfterKick(); break;
        case kWalk: Walk(); break;
        default: break;
    }
}

// A search away from the post leads back to it, and a second search there ends in kAtPost. For
// example, at a point 12 m from the post he searches, walks home with the camera flag false,
// arrives, searches again and only then sets the flag true. Without a post each search leads to
// another patrol spot.
void GrandfatherBase::Search() {
    SetAnimate("search");
    TimerSearch -= time().deltaTime;
    if (TimerSearch > 0.f) return;
    bool& atPost = *Calls().CameraPosition;
    engine::GameObject* post = _PositionCamera.Get();
    if (post && glm::distance(post->transform().position(), transform().position()) <= kArrive) {
        State = kAtPost;
        atPost = true;
    } else if (post) {
        State = kWalk;
        _PositionGo = post->transform().position();
        atPost = false;
    } else {
        _PositionGo = _GetNewPoint();
        State = kWalk;
        atPost = false;
    }
}

void GrandfatherBase::Walk() {
    if (glm::distance(_PositionGo, transform().position()) <= kArrive) {
        State = kSearch;
        TimerSearch = kSearchTime;
        return;
    }
    // The target is handed over in every frame, so when sight moves _PositionGo he turns after it
    // without a change of state.
    WalkTowards(_PositionGo);
    SetAnimate("walk");
}

// Drops whatever he is doing, even standing at his post. The search timer needs no reset, because
// Walk refills it on arrival.
void GrandfatherBase::GoDefault() {
    _PositionGo = _GetNewPoint();
    State = kWalk;
}

// The body takes over his place and rotation, so it has to be created while his own transform is
// still there. AfterFall comes last, when the swap has been made.
void GrandfatherBase::Fall() {
    Instantiate(traits_.bodyTemplate, transform().position(), transform().rotation());
    DeactivateAndDestroy(&gameObject());
    AfterFall();
}

void GrandfatherBase::StuckTest() {
    const Vec3 me = transform().position();
    // Only an unbroken run of still frames counts, as a single larger move zeroes the timer.
    // Outside kWalk he may stand as long as he likes.
    if (glm::distance(me, PositionOld) < traits_.stuckMove && State == kWalk) {
        SetAnimate("idle");
        TimerZastryala += time().deltaTime;
        if (TimerZastryala > kStuckTime) {
            TimerZastryala = 0.f;
            _PositionGo = HumanPAPos;
            State = kWalk;
        }
    } else {
        TimerZastryala = 0.f;
    }
    PositionOld = me;
}

Vec3 GrandfatherBase::_GetNewPoint() { return DrawOtherPoint(ArrayPoinstSon, _PositionGo); }

void GrandfatherBase::_PlaySoundAlter(int n) {
    // With four sounds, 0 to 3 are played, while -1 and 4 do nothing. The bounds are checked here
    // because the indexing below does not check them.
    if (_Sound3D.empty() || n < 0 || n >= static_cast<int>(m_FootstepSounds.size())) return;
    engine::GameObject* sound = Instantiate(_Sound3D, transform().position(), engine::IdentityQuat());
    if (auto* source = sound ? sound->GetComponent<engine::AudioSource>() : nullptr) {
        source->SetClip(m_FootstepSounds[static_cast<size_t>(n)]);
        source->Play();
    }
}

// ---------------------------------------------------------------- the capture's differences

void GrandfatherBase::Laugh() {
    // One draw in three is silent; the other two share the laughs equally.
    switch (random().Range(0, 3)) {
        case 0: Instantiate("soundHuman/SoundGrandpaLaught1"); break;
        case 1: Instantiate("soundHuman/SoundGrannyLaught1"); break;
        default: break;
    }
}

// After a capture he goes to a patrol spot instead of his old target, which sight may have set to
// where the player was caught.
void GrandfatherBase::AfterRespawn() {
    _PositionGo = _GetNewPoint();
    State = kWalk;
}

}  // namespace game
