/*
 * Runs what the grandparents share: sight, catch, capture, footsteps and bullets. A derived class
 * calls the protected steps from its own Update, and they work on its fields through parts_.
 * SightTest or a bullet only changes State; the capture then advances when the derived class calls
 * Attack and AfterKick for their states. TakeParts has to run before SaveDeathCamera, which reads
 * the camera it stores. Progress lives in State and the timers, while the global flags set on the
 * way are put back in Respawn.
 */
#include "game/enemies/GrandparentBase.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

// The ground underfoot is looked for through trigger zones, the
// catcher's own bullet volume among them: those all live on "Ignore Raycast".
uint32_t SightMask() {
    static const uint32_t mask = ~engine::Layers::Mask({"Ignore Raycast"});
    return mask;
}

}  // namespace

void GrandparentBase::Fields(engine::FieldBinder& f) {
    f("m_FootstepSounds", m_FootstepSounds)("State", State)("AngleSee", AngleSee);
}

std::optional<std::string> GrandparentBase::Validate() const {
    // An empty list is accepted and means silent steps. Any other size would break the fixed
    // groups of four that PlayFootStepAudio indexes.
    if (!m_FootstepSounds.empty() && m_FootstepSounds.size() != kFootstepClips)
        return "field \"m_FootstepSounds\": expected 16 clips (four each for \"Land\", \"Wood\", \"Stone\" and other "
               "ground), got " +
               std::to_string(m_FootstepSounds.size());
    return std::nullopt;
}

void GrandparentBase::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Tag("PlayerHead").Object("SpawnPoint").Object("IcoSkullText");
    l.Sound("sound/kickSound").Sound("sound/deadman");
}

// ---------------------------------------------------------------- creation

void GrandparentBase::TakeParts(engine::GameObject* deathCamera, engine::NavMeshAgent* agent,
                                engine::AudioSource* audio) {
    audio_ = audio ? audio : gameObject().GetComponent<engine::AudioSource>();
    animator_ = gameObject().GetComponent<engine::Animator>();
    agent_ = agent ? agent : gameObject().GetComponent<engine::NavMeshAgent>();
    Player = Find("FPSController");
    // A null camera leaves the reference as it was, so one already set is kept.
    if (deathCamera) *parts_.deathCamera = deathCamera;
}

void GrandparentBase::SaveDeathCamera() {
    engine::GameObject* camera = parts_.deathCamera->Get();
    // Without a camera the saved pose stays as it was, and the capture runs on its timers alone.
    if (!camera) return;
    *parts_.deathCameraPos = camera->transform().localPosition();
    *parts_.deathCameraRot = camera->transform().localEulerAngles();
    camera->SetActive(false);
}

Vec3 GrandparentBase::NamedPosition(std::string_view name, const Vec3& otherwise) const {
    engine::GameObject* go = Find(name);
    return go ? go->transform().position() : otherwise;
}

Vec3 GrandparentBase::PlayerPosition() const {
    engine::GameObject* player = Player.Get();
    // With no player the catcher's own position is returned, so a walk target taken from it is
    // where the catcher already stands.
    return player ? player->transform().position() : transform().position();
}

// ---------------------------------------------------------------- every frame

void GrandparentBase::HoldWhilePaused() {
    if (VG::PauseGame) TeleporteT(transform().position());
}

void GrandparentBase::ReleaseAfterPause() {
    // The state step may have given the agent a way again; a pause holds the
    // catcher where it stands until it ends.
    if (agent_) agent_->isStopped = VG::PauseGame;
}

std::optional<GrandparentBase::Glimpse> GrandparentBase::GlimpsePlayer(float rayLength) const {
    engine::GameObject* player = Player.Get();
    if (!player) return std::nullopt;
    return catching::GlimpsePlayer(*this, *player, rayLength);
}

void GrandparentBase::SightTest() {
    engine::GameObject* player = Player.Get();
    // A catcher knocked down must not see any more, or a close player would turn kDown into
    // kAttack and cancel the fall.
    if (!player || State == kDown) return;
    const std::optional<float> distance = catching::SeePlayer(
        *this, *player, {AngleSee, kNoticeAnyway, kMaxSight, traits_.sightIgnoresPlayerDeath});
    // Losing sight does not clear the flag here; SightMemory lets it run out.
    if (!distance) return;
    *parts_.seeFlag = 1;
    // Each sighting restarts the one-second memory and cuts short a search in progress.
    TimerSee = 0.f;
    TimerSearch = 0.f;
    // The two state checks keep a running capture from starting over while the player is still
    // within 2 m.
    if (*distance <= kCatchDistance && State != kAttack && State != kAfterKick) {
        State = kAttack;
        VG::_PlayerDeath = true;
    }
    WalkTarget() = player->transform().position();
}

void GrandparentBase::SightMemory() {
    if (*parts_.seeFlag != 1) return;
    TimerSee += time().deltaTime;
    if (TimerSee <= kSightMemory) return;
    // Once the player is forgotten, the SMG hits are forgotten too, so hits short of a fall do not
    // add up across separate encounters.
    BulletSMG = 0;
    *parts_.seeFlag = 0;
    // The target is where the player is now, not where last seen, so the catcher still heads for
    // the right place a second after losing sight.
    WalkTarget() = PlayerPosition();
}

void GrandparentBase::Footsteps() {
    const Vec3 me = transform().position();
    // Measured in a straight line from the last footstep, so walking in a tight circle makes no
    // sound.
    if (glm::distance(me, PositionOldStep) <= traits_.stepDistance) return;
    PositionOldStep = me;
    // From just above the feet, so the floor underfoot is met, not started in.
    constexpr float kLift = 0.1f;
    const Vec3 down = -transform().up();
    // The ray is longer by the same lift, so it still reaches the full kGroundRay below the feet.
    if (auto hit = engine::Physics::Of(world()).Raycast(me - down * kLift, down, kGroundRay + kLift, SightMask(),
                                                        engine::QueryTriggers::Ignore)) {
        const std::string& ground = hit->gameObject().name();
        // Ground is told by the exact object name, and any other name counts as 0. When nothing is
        // hit, the last ground is kept.
        MeLand = ground == "Land" ? 1 : ground == "Wood" ? 2 : ground == "Stone" ? 3 : 0;
    }
    PlayFootStepAudio(MeLand);
}

// ---------------------------------------------------------------- small moves

void GrandparentBase::WalkTowards(const Vec3& go) {
    if (agent_ && !(agent_->hasPath() && agent_->destination() == go)) agent_->SetDestination(go);
}

Vec3 GrandparentBase::DrawOtherPoint(const std::vector<Vec3>& points, const Vec3& current, int draws) {
    if (points.empty()) return current;
    auto same = [&current](const Vec3& p) {
        // Compared by squared distance: 1e-10 means points less than 0.00001 apart count as the
        // same one.
        const Vec3 d = p - current;
        return glm::dot(d, d) < 1e-10f;
    };
    Vec3 point = *random().Pick(points);
    // The first draw counts, so draws = 3 allows two more. After the last one the current point is
    // returned if it came up again.
    for (int drawn = 1; drawn < draws && same(point); ++drawn) point = *random().Pick(points);
    return point;
}

void GrandparentBase::TeleporteT(const Vec3& PosTeleport) { catching::Teleport(transform(), agent_, PosTeleport); }

void GrandparentBase::SetAnimate(std::string_view AnimT) {
    // The state steps ask for their animation every frame; only a change gets past this line.
    if (AnimT == AnimT2) return;
    AnimT2.assign(AnimT);
    if (traits_.stepsOnlyWhileWalking && audio_) audio_->volume = AnimT == "walk" ? 1.f : 0.f;
    engine::Animator* animator = AnimatorInUse();
    if (!animator) return;
    if (traits_.clearsDie) animator->SetBool("die", false);
    // All four are switched off before one goes on, so no two of them are ever on together.
    for (const char* name : {"search", "idle", "attack", "walk"}) animator->SetBool(name, false);
    animator->SetBool(AnimT, true);
}

void GrandparentBase::PlayFootStepAudio(int _MeLand) {
    if (!audio_ || m_FootstepSounds.size() != kFootstepClips) return;
    const int first = _MeLand == 1 ? 0 : _MeLand == 2 ? 4 : _MeLand == 3 ? 8 : 12;
    // The head of the group is left out. On "Wood" first is 4 and n is 5, 6 or 7; if 6 plays, it
    // swaps with 4 and cannot be drawn for the next step on wood.
    const int n = random().Range(first + 1, first + 4);
    audio_->SetClip(m_FootstepSounds[static_cast<size_t>(n)]);
    audio_->Play();
    // The clip just played waits at the head of its group, where no draw reaches.
    std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[static_cast<size_t>(first)]);
}

void GrandparentBase::_ShowAD() {
    if (auto* ads = ADSTarnwick::instance.Get()) ads->_ShowInter();
}

// ---------------------------------------------------------------- bullets

void GrandparentBase::OnTriggerEnter(engine::Collider& other) {
    // A capture in progress cannot be broken off by a bullet.
    if (other.gameObject().tag() != "bullet" || State == kAttack || State == kAfterKick) return;
    if (VG::PlayerHide == 1 && !traits_.bulletsIgnoreHiding) return;
    // The bullet is spent before the hits are counted, so one that does not fell the catcher is
    // used up as well.
    other.gameObject().SetActive(false);
    Destroy(&other);
    const bool bySmg = VG::SelectObject == "GunSMG";
    if (bySmg) {
        ++BulletSMG;
        // With smgHitsToFall at 3, the first two bullets end here and the third goes on. A bullet
        // from another gun skips the count and fells at once.
        if (BulletSMG < traits_.smgHitsToFall) return;
        if (traits_.smgCountRestarts) BulletSMG = 0;
    }
    State = kDown;
    KnockedDown(bySmg);
}

// ---------------------------------------------------------------- the capture

void GrandparentBase::Attack() {
    // This runs on every frame of the hold, so the flags and the standing place are set again
    // until TimerAttack runs out.
    VG::PlayerHide = 1;
    VG::BankaEnergyTime = 0.f;
    TeleporteT(transform().position());
    if (engine::GameObject* camera = parts_.deathCamera->Get()) camera->SetActive(true);
    SetAnimate("attack");
    TimerAttack -= time().deltaTime;
    if (TimerAttack <= 0.f) Kick();
}

void GrandparentBase::Kick() {
    VG::SelectObject.clear();
    VG::ActionDropDown = 1;
    VG::tCanvasBlood = 1;
    catching::KnockOver(parts_.deathCamera->Get(), VG::SpeedKick);
    // Refilled for the next capture, since nothing sets it when a catch begins.
    TimerAttack = kHoldTime;
    State = kAfterKick;
    // Has to come before the request below, which sets it to 1; the other way round, AfterKick
    // would ask a second time.
    StateAD = 0;
    Instantiate("sound/kickSound");
    Instantiate("sound/deadman");
    Laugh();
    if (traits_.adAtKick) AskForTheAd();
}

void GrandparentBase::AfterKick() {
    TimerAttackOfftime -= time().deltaTime;
    // The timer starts at 4, so the request comes 3 s after the kick and the respawn 1 s later.
    // StateAD keeps it to one request, and a single long frame can still do both in order.
    if (TimerAttackOfftime <= 1.f && StateAD == 0) AskForTheAd();
    if (TimerAttackOfftime <= 0.f) Respawn();
}

void GrandparentBase::AskForTheAd() {
    VG::ADcounter = 1;
    StateAD = 1;
    _ShowAD();
}

void GrandparentBase::Respawn() {
    VG::tCanvasUpDown = 0;
    VG::PlayerHide = 0;
    // The death is counted one way or the other, never both, and before ShowDeaths is called.
    if (traits_.deathThroughEvent)
        EventManager::TriggerEvent(GameEvents::PlayerDead);
    else
        ++VG::Death;
    catching::ShowDeaths(*this);
    // The camera gets back the pose saved at creation, so the next capture starts from the same
    // view.
    catching::StandUp(parts_.deathCamera->Get(), *parts_.deathCameraPos, *parts_.deathCameraRot);
    TimerAttackOfftime = kAfterKickTime;
    VG::tCanvasBlood = 0;
    State = 0;
    if (engine::GameObject* camera = parts_.deathCamera->Get()) camera->SetActive(false);
    catching::ToSpawnPoint(*this, Player.Get());
    // Cleared only after the player has been sent to the spawn point, away from the place of the
    // catch.
    VG::_PlayerDeath = false;
    TeleporteT(*parts_.home);
    AfterRespawn();
    if (VG::GameMode == 2) {
        // Set before the scene is loaded, so the number is in place when the bad end starts.
        VG::BadEndNumber = traits_.badEndNumber;
        world().LoadScene("badend");
    }
}

}  // namespace game
