/*
 * GS_Controller runs the contest as a state machine in Update, sending the boys from point to
 * point and bringing the guards up after a delay. The boys carry out its orders to walk, stop,
 * teleport or die. The guards run a machine of their own, watching, hunting and shooting, and
 * report a shot player by writing the controller's _State. A dying boy makes his guards flash as
 * if they had fired. VG::_PlayerDeath is shared game state: a guard raises it on seeing the player
 * and a coroutine lowers it after the grace time.
 */
#include "game/chapters/gameSquid/Contest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/chapters/gameSquid/RedLight.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"

namespace game {

OLDHOUSE_REGISTER(GS_Controller)
OLDHOUSE_REGISTER(GS_Boy)
OLDHOUSE_REGISTER(GS_Grands)

namespace {

using VG = VariblesGlobal;

// A reference set in the scene wins over the search by name. The result is kept in cached, and the
// search runs again only while that is empty.
engine::GameObject* Player(const engine::Behaviour& self, engine::ObjectRef& cached, const engine::ObjectRef& set) {
    if (!cached) cached = set ? set : engine::ObjectRef(self.Find(squid::kPlayerName));
    return cached.Get();
}

void Place(engine::GameObject* actor, const engine::ObjectRef& point) {
    if (actor && point) catching::Teleport(*actor, point->transform().position());
}

}  // namespace

// ---------------------------------------------------------------- GS_Controller

void GS_Controller::Fields(engine::FieldBinder& f) {
    f("_Granny", _Granny)("_Grandpa", _Grandpa)("_Boy1", _Boy1)("_Boy2", _Boy2)("_Boy3", _Boy3)("_Boy4", _Boy4);
    f("_Pos1granny", _Pos1granny)("_Pos1grandpa", _Pos1grandpa)("_Pos1Boys", _Pos1Boys);
    f("_Pos2granny", _Pos2granny)("_Pos2grandpa", _Pos2grandpa)("_Pos2Boys", _Pos2Boys)("_Pos3Boys", _Pos3Boys);
    f("_Barabani", _Barabani)("_FirstPersonControllerS", _FirstPersonControllerS)("_State", _State)("_TimePause", _TimePause);
}

void GS_Controller::Lookups(engine::LookupBinder& l) const { l.Object(squid::kPlayerName); }

void GS_Controller::Start() {
    Player(*this, _FirstPersonController, _FirstPersonControllerS);
    if (engine::AudioSource* drums = _Barabani.Get()) drums->volume = 0.f;
}

// Dead boys become null instead of being squeezed out, so an index still means the same boy and
// the same rank. Callers must check each slot.
std::array<GS_Boy*, 4> GS_Controller::Boys() const {
    std::array<GS_Boy*, 4> boys{_Boy1.Get(), _Boy2.Get(), _Boy3.Get(), _Boy4.Get()};
    for (GS_Boy*& boy : boys)
        if (boy && boy->Dead()) boy = nullptr;
    return boys;
}

// Ranks are offsets along world x from the point, which keeps the boys from all heading for one
// spot. With the point at x 10 and a rank of 2, that boy goes to x 12.
void GS_Controller::SendBoys(const engine::ObjectRef& point, const std::array<float, 4>& ranks, bool teleport) {
    if (!point) return;
    const engine::Vec3 at = point->transform().position();
    const std::array<GS_Boy*, 4> boys = Boys();
    for (size_t i = 0; i < boys.size(); ++i) {
        if (!boys[i]) continue;
        const engine::Vec3 place = at + engine::Vec3(ranks[i], 0.f, 0.f);
        teleport ? boys[i]->_Teleport(place) : boys[i]->_Go(place);
    }
}

void GS_Controller::Update() {
    // A negative drumsTo_ means no fade is running. The volume moves by at most one unit a second,
    // so going from 0 to 1 takes about a second, and reaching the target switches the fade off.
    if (engine::AudioSource* drums = _Barabani.Get(); drums && drumsTo_ >= 0.f) {
        drums->volume = engine::MoveTowards(drums->volume, drumsTo_, time().deltaTime);
        if (drums->volume == drumsTo_) drumsTo_ = -1.f;
    }
    // The one-shot states change _State in the same pass; otherwise their orders and coroutines
    // would start again every frame.
    switch (_State) {
        case kBegin: _TimePause = kStartPause; _State = kPause; break;
        case kPause:
            _TimePause -= time().deltaTime;
            if (_TimePause <= 0.f) _State = kToBridge;
            break;
        case kToBridge:
            SendBoys(_Pos1Boys, kRanks, false);
            _TimePause = kStartPause;
            _State = 3;
            break;
        case kEndOfBridge:
            SendBoys(_Pos2Boys, kRanks, false);
            StartCoroutine(MoveGuards());
            _State = kWaiting;
            break;
        case kGreenLight: SendBoys(_Pos3Boys, kRanks, false); _State = 7; break;
        case kRedLight: RedLight(); _State = 9; break;
        case kPlayerShot: StartCoroutine(MoveGuards()); _State = 11; break;
        // This state does not move on: the target is sent again every frame so that the boys
        // follow a moving player. Each _Go also draws a new random speed.
        case kBoysCharge:
            if (const engine::GameObject* player = _FirstPersonController.Get())
                for (GS_Boy* boy : Boys())
                    if (boy) boy->_Go(player->transform().position());
            break;
        case kKilledByDoll: StartCoroutine(RegroupBoys()); _State = kWaiting; break;
        default: break;
    }
}

void GS_Controller::RedLight() {
    // The front two always freeze in time; the back two are caught out on the
    // third and fourth red light.
    const std::array<GS_Boy*, 4> boys = Boys();
    // With a count of 3 only the last boy is shot and the others stop; with 4 the third is shot as
    // well. The tests use "more than", so a later count still covers both.
    const int reds = GS_Doll::_DollSeeCols;
    const std::array<bool, 4> shot{false, false, reds > 3, reds > 2};
    for (size_t i = 0; i < boys.size(); ++i) {
        if (!boys[i]) continue;
        shot[i] ? boys[i]->_Kill() : boys[i]->_Stop();
    }
}

// The guards are looked up after the wait, and Place skips one that is gone by then.
engine::Routine GS_Controller::MoveGuards() {
    co_await engine::WaitForSeconds(kRegroupDelay);
    Place(_Granny.Get(), _Pos2granny);
    Place(_Grandpa.Get(), _Pos2grandpa);
}

// SendBoys asks for the living boys after the wait, so one killed during the delay is not moved.
engine::Routine GS_Controller::RegroupBoys() {
    co_await engine::WaitForSeconds(kRegroupDelay);
    SendBoys(_Pos2Boys, kRegroupRanks, true);
}

// ---------------------------------------------------------------- GS_Boy

void GS_Boy::Fields(engine::FieldBinder& f) {
    f("_GS_Grands1", _GS_Grands1)("_GS_Grands2", _GS_Grands2)("AnimT2", AnimT2);
}

void GS_Boy::Lookups(engine::LookupBinder& l) const { l.Template("Objects/BoyDead").Sound(squid::kShots); }

void GS_Boy::Start() { _OldPos = transform().position(); }

void GS_Boy::Update() {
    const engine::Vec3 now = transform().position();
    const engine::Vec3 moved = now - _OldPos;
    // The animation follows real movement, not orders, so a boy blocked on his way stands idle.
    // The limit is on the squared distance: 1e-10 means 0.00001 units in a frame.
    SetAnimate(glm::dot(moved, moved) < 1e-10f ? "idle" : "walk");
    _OldPos = now;
}

void GS_Boy::_Go(const engine::Vec3& position) {
    engine::NavMeshAgent* agent = Agent();
    if (!agent) return;
    agent->SetDestination(position);
    agent->speed = random().Range(kSlowest, kFastest);
}

void GS_Boy::_Stop() {
    engine::NavMeshAgent* agent = Agent();
    if (!agent) return;
    // His own place becomes the destination, so he has nowhere left to walk, and a later _Go needs
    // only to set a new one.
    agent->SetDestination(transform().position());
    agent->Warp(transform().position());
}

void GS_Boy::_Teleport(const engine::Vec3& position) { catching::Teleport(transform(), Agent(), position); }

void GS_Boy::_Kill() {
    // A second kill order before the object is gone would otherwise leave another body and another
    // round of shots.
    if (dead_) return;
    dead_ = true;
    for (const engine::Ref<GS_Grands>& guard : {_GS_Grands1, _GS_Grands2})
        if (GS_Grands* g = guard.Get()) g->_ShootBot();
    Instantiate(squid::kShots);
    Instantiate("Objects/BoyDead", transform().position(), transform().rotation());
    Destroy(&gameObject());
}

// ---------------------------------------------------------------- GS_Grands

void GS_Grands::Fields(engine::FieldBinder& f) {
    f("_FirstPersonControllerS", _FirstPersonControllerS)("_GS_Controller", _GS_Controller)("_Fire1", _Fire1);
    f("_State", _State)("AnimT2", AnimT2);
}

void GS_Grands::Lookups(engine::LookupBinder& l) const {
    l.Object(squid::kPlayerName).Object("PointSpawn5").Tag("MainCamera").Tag("PlayerHead");
    l.Template(squid::kDeathCamera).Sound(squid::kShots);
}

void GS_Grands::Start() {
    Player(*this, _FirstPersonController, _FirstPersonControllerS);
    if (engine::GameObject* flash = _Fire1.Get()) flash->SetActive(false);
}

void GS_Grands::Update() {
    engine::GameObject* player = _FirstPersonController.Get();
    if (!player) return;
    switch (_State) {
        case kWatch:
            SetAnimate("idle");
            squid::TurnFlatTowards(transform(), player->transform().position(), kTurnRadians * time().deltaTime);
            break;
        case kHunt:
            SetAnimate("walk");
            if (engine::NavMeshAgent* agent = Agent()) agent->SetDestination(player->transform().position());
            _StateKill();
            break;
        case kShooting: ShootPlayer(); break;
        default: break;
    }
}

// A sighting only marks the death and changes the state; the shot itself comes from the next
// Update.
void GS_Grands::_StateKill() {
    const engine::GameObject* player = _FirstPersonController.Get();
    if (!player) return;
    const catching::Sight sight{.angleSee = kHalfCone, .noticeAnyway = kShootFromAnySide, .maxSight = kShootRange,
                                .seesInEveryMode = true};
    if (!catching::SeePlayer(*this, *player, sight)) return;
    VG::_PlayerDeath = true;
    _State = kShooting;
}

void GS_Grands::ShootPlayer() {
    EventManager::TriggerEvent(GameEvents::PlayerDead);
    _ShootBot();
    SetAnimate("idle");
    // The main camera is looked up before the player is moved, while he is still where he was
    // shot.
    squid::DropDeathCamera(*this, FindWithTag("MainCamera"));
    if (const engine::GameObject* spawn = Find("PointSpawn5"))
        catching::PlacePlayer(_FirstPersonController.Get(), spawn->transform().position());
    // The controller answers this by moving both guards to their second points after its own
    // delay.
    if (GS_Controller* contest = _GS_Controller.Get()) contest->_State = GS_Controller::kPlayerShot;
    // Leaving kShooting in the same call makes this a single shot. _PlayerDeath stays set until
    // EndGrace clears it.
    _State = kHunt;
    StartCoroutine(EndGrace());
}

void GS_Grands::_ShootBot() { StartCoroutine(Shoot()); }

engine::Routine GS_Grands::Shoot() {
    co_await engine::NextFrame();
    if (engine::GameObject* flash = _Fire1.Get()) flash->SetActive(true);
    Instantiate(squid::kShots);
    co_await engine::WaitForSeconds(kFlashSeconds);
    // The flash is fetched again after the wait, since it may have been destroyed in the meantime.
    if (engine::GameObject* flash = _Fire1.Get()) flash->SetActive(false);
}

engine::Routine GS_Grands::EndGrace() {
    co_await engine::WaitForSeconds(kGraceSeconds);
    VG::_PlayerDeath = false;
}

}  // namespace game
