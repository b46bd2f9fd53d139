/*
 * Runs a grandfather who roams from point to point and breaks off for the player, an alarm or a
 * given place. In each frame the movement check sets a default pose, then sight, memory and
 * commands may pick a new target, and StateStep acts on the outcome at once. A new target needs
 * _State = kSetOff beside it, because StateStep hands _PositionGo to the walk once and then only
 * waits for arrival. While _PlayerDeath is set, sight, memory and commands are all shut out.
 */
#include "game/enemies/GrandPaSon2.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/VariblesGlobal.h"

#include <glm/geometric.hpp>

namespace game {

OLDHOUSE_REGISTER(GrandPaSon2)

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

// A hidden player's bullets still count, the SMG's count starts again after
// each fall, and the interstitial comes at the kick.
constexpr CatcherTraits Catcher() {
    CatcherTraits c = SonGrandfatherBase::kCatcher;
    c.bulletsIgnoreHiding = true;
    c.smgCountRestarts = true;
    c.adAtKick = true;
    return c;
}
constexpr SonGrandfatherTraits kTraits{
    .smgDownTime = 30.f, .otherDownTime = 3.f, .laughsEveryKick = true, .catcher = Catcher()};

}  // namespace

GrandPaSon2::GrandPaSon2()
    : SonGrandfatherBase(kTraits, CatcherParts{&_CameraGrandPA, &_CameraGrandPApos, &_CameraGrandPArot,
                                               &_DefaultPosition, &VG::SonSee}) {
    TimerAttack = kGrab;
}

void GrandPaSon2::Fields(engine::FieldBinder& f) {
    SonGrandfatherBase::Fields(f);
    f("_AudioSource", _AudioSource)("_NavMeshAgent", _NavMeshAgent)("_CameraGrandPA", _CameraGrandPA)(
        "_Animator", _Animator);
}

void GrandPaSon2::Lookups(engine::LookupBinder& l) const {
    SonGrandfatherBase::Lookups(l);
    l.Tag("SpawnSon");
}

engine::Animator* GrandPaSon2::AnimatorInUse() const { return _Animator.Get(); }

// ---------------------------------------------------------------- creation

void GrandPaSon2::Start() {
    // The command is static, so one left over from before he was created is dropped here.
    _State2 = 0;
    TakeParts(nullptr, _NavMeshAgent.Get(), _AudioSource.Get());  // the death camera is set on the template
    _PositionGo = _DefaultPosition = PostPosition();
    SaveDeathCamera();
    _SetSpeed();
    for (engine::GameObject* spot : FindGameObjectsWithTag("SpawnSon")) ArrayPoinstSon.push_back(spot->transform().position());
}

// Also the way back from an alarm's burst, so it has to set a speed for every mode and not just
// for 2 and 3.
void GrandPaSon2::_SetSpeed() {
    engine::NavMeshAgent* walker = agent();
    if (!walker) return;
    walker->speed = VG::GameMode == 2 ? 3.8f : VG::GameMode == 3 ? 2.f : 3.5f;
}

Vec3 GrandPaSon2::_GetNewPoint() {
    if (ArrayPoinstSon.empty()) return Vec3(0.f);
    return DrawOtherPoint(ArrayPoinstSon, _PositionGo, static_cast<int>(ArrayPoinstSon.size()));
}

// ---------------------------------------------------------------- every frame

void GrandPaSon2::Update() {
    if (VG::PauseGame) {
        TeleporteT(transform().position());
        ReleaseAfterPause();
        return;
    }
    WatchMovement();
    Look();
    Remember();
    TakeCommand();
    StateStep();
    Footsteps();
    ReleaseAfterPause();
}

// Walking shows "walk", standing "idle"; the states that have a pose of their
// own set it after this. Stuck on his way for 6 s, he heads home.
void GrandPaSon2::WatchMovement() {
    const Vec3 me = transform().position();
    if (glm::distance(me, _PositionOld) < kStill) {
        SetAnimate("idle");
        // Only a walk can be stuck: lying down or holding the player he stands still on purpose.
        if (_State == kSetOff || _State == kWalking) {
            _TimerZastryala += time().deltaTime;
            if (_TimerZastryala > kStuckTime) {
                _TimerZastryala = 0.f;
                _PositionGo = _DefaultPosition;
                _State = kSetOff;
            }
        } else {
            _TimerZastryala = 0.f;
        }
    } else {
        SetAnimate("walk");
        _TimerZastryala = 0.f;
    }
    _PositionOld = me;
}

// Two ranges work together. A player 15 m off at 40 degrees becomes his target; one 2.5 m off at
// 120 degrees does too but is not grabbed; one 5 m off at 120 degrees is ignored.
void GrandPaSon2::Look() {
    // A fallen man sees nothing until he is up again.
    if (VG::_PlayerDeath || _State == kDown) return;
    const std::optional<Glimpse> seen = GlimpsePlayer(kSightRay);
    if (!seen) return;
    const bool ahead = seen->angle <= kCone;
    if (!ahead && seen->distance > kNotice) return;
    VG::SonSee = 1;
    // Each sighting restarts the memory that Remember counts, so that runs out only after the
    // player has been out of sight for its whole length.
    _TimerSee = 0.f;
    _PositionGo = seen->at;
    _State = kSetOff;
    if (!ahead || seen->distance > kCatchDistance) return;
    // Replaces the kSetOff from just above. Both capture timers are refilled here, as an earlier
    // capture may have run them down. Clearing SonSee at the end keeps Remember from resuming the
    // chase once the capture is over.
    _State = kAttack;
    _TimerAttack = kGrab;
    _TimerAttackOfftime = kAfterKickTime;
    VG::PlayerHide = 1;
    VG::_PlayerDeath = true;
    VG::BankaEnergyTime = 0.f;
    VG::SonSee = 0;
}

void GrandPaSon2::Remember() {
    if (VG::SonSee != 1 || VG::_PlayerDeath) return;
    _TimerSee += time().deltaTime;
    if (_TimerSee <= kSightMemory) return;
    // When the memory runs out he gets the player's present position once, not the place of the
    // last sighting, and then forgets them.
    _PositionGo = PlayerPosition();
    _State = kSetOff;
    VG::SonSee = 0;
}

void GrandPaSon2::TakeCommand() {
    if (VG::_PlayerDeath) return;
    if (_State2 == kComeToPlayer) {
        _State2 = 0;
        _State = kSetOff;
        _PositionGo = PlayerPosition();
        // At 20 m or less his pace stays as it is. An alarm 25 m away gives 6 m/s for half a
        // second, one 35 m away 9 m/s.
        const float far = glm::distance(transform().position(), _PositionGo);
        if (engine::NavMeshAgent* walker = agent(); walker && far > kFarAlarm) {
            walker->speed = far > kVeryFarAlarm ? kSprint : kRun;
            StartCoroutine(PaceBackLater());
        }
    } else if (_State2 == kGoToPoint) {
        _State2 = 0;
        _State = kSetOff;
        _PositionGo = _PositionGo2;
    }
}

engine::Routine GrandPaSon2::PaceBackLater() {
    co_await engine::WaitForSeconds(kBurst);
    // Takes the pace from the mode again instead of a saved speed, so overlapping bursts cannot
    // leave him with a burst speed as his normal one.
    _SetSpeed();
}

void GrandPaSon2::StateStep() {
    switch (_State) {
        case kSetOff:
            SetAnimate("walk");
            WalkTowards(_PositionGo);
            // From here the target is not handed over again: changing _PositionGo without setting
            // kSetOff would leave him walking to the old place.
            _State = kWalking;
            break;
        case kWalking:
            if (glm::distance(_PositionGo, transform().position()) <= kArrive) {
                _TimerSearch = kSearchTime;
                _State = kSearching;
            }
            break;
        case kSearching:
            SetAnimate("search");
            _TimerSearch -= time().deltaTime;
            if (_TimerSearch <= 0.f) {
                _State = kSetOff;
                // _GetNewPoint compares its draws with _PositionGo, which still holds the point he
                // has just searched.
                _PositionGo = _GetNewPoint();
            }
            break;
        case kDown:
            // Cleared throughout the fall, because Remember would otherwise set him walking when
            // the memory ran out.
            VG::SonSee = 0;
            LieDown();
            break;
        case kAttack: Attack(); break;
        case kAfterKick: AfterKick(); break;
        default: break;
    }
}

}  // namespace game
