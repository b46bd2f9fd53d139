#include "game/enemies/GrandmotherBase.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandmotherRoute.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

constexpr Vec3 kUp{0.f, 1.f, 0.f};

// Sight lines and the ground under her pass through trigger zones, her own
// bullet volume among them: those all live on "Ignore Raycast".
uint32_t SightMask() {
    static const uint32_t mask = ~engine::Layers::Mask({"Ignore Raycast"});
    return mask;
}

float AngleDegrees(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.f || lb <= 0.f) return 0.f;
    const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

}  // namespace

void GrandmotherBase::Fields(engine::FieldBinder& f) {
    f("m_FootstepSounds", m_FootstepSounds)("State", State)("AngleSee", AngleSee);
}

std::optional<std::string> GrandmotherBase::Validate() const {
    if (!m_FootstepSounds.empty() && m_FootstepSounds.size() != kFootstepClips)
        return "field \"m_FootstepSounds\": expected 16 clips (four each for \"Land\", \"Wood\", \"Stone\" and other "
               "ground), got " +
               std::to_string(m_FootstepSounds.size());
    return std::nullopt;
}

// Her walk's points are declared by the scene's GrandmotherRoute.
void GrandmotherBase::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Tag("PlayerHead").Optional().Tag("SpawnGrandMa");
    if (FindsDeathCameraByName()) l.Object("CameraGrandMA");
    l.Object("SpawnPoint").Object("IcoSkullText");
    l.Template(traits_.bodyTemplate);
    l.Sound("sound/kickSound").Sound("sound/deadman").Sound("soundHuman/SoundGrannyLaught2");
}

// ---------------------------------------------------------------- creation

void GrandmotherBase::Start() {
    for (engine::GameObject* spot : FindGameObjectsWithTag("SpawnGrandMa"))
        ArrayPoinstGo.push_back(spot->transform().position());
    audio_ = gameObject().GetComponent<engine::AudioSource>();
    animator_ = gameObject().GetComponent<engine::Animator>();
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
    if (GrandmotherRoute* route = FindObjectOfType<GrandmotherRoute>())
        if (!route->classicOnly || traits_.classicRoutes) route_ = route;
    Player = Find("FPSController");
    if (engine::GameObject* camera = FindDeathCamera()) CameraGrandMA = camera;
    FirstTarget();
    HumanMaPos = transform().position();
    SetAnimate("walk");
    if (engine::GameObject* camera = CameraGrandMA.Get()) {
        CameraGrandMApos = camera->transform().localPosition();
        CameraGrandMArot = camera->transform().localEulerAngles();
        camera->SetActive(false);
    }
    if (VG::GameMode == 3) {
        AngleSee = 90.f;
        if (agent_) agent_->speed = 1.8f;
    } else if (VG::GameMode == 2) {
        AngleSee = 160.f;
        if (agent_) agent_->speed = 3.5f;
    }
}

void GrandmotherBase::FirstTarget() {
    const GrandmotherRoute* route = route_.Get();
    if (!route) return;
    if (route->pointsFixedAtStart)
        for (const std::string& point : route->points) fixedPoints_.push_back(NamedPosition(point, Vec3(0.f)));
    if (!route->firstTarget.empty()) WalkTarget() = NamedPosition(route->firstTarget, WalkTarget());
}

engine::GameObject* GrandmotherBase::FindDeathCamera() const {
    // Her own camera first, so two grandmothers never share one.
    if (engine::Transform* own = transform().Find("CameraGrandMA")) return &own->gameObject();
    return Find("CameraGrandMA");
}

engine::Animator* GrandmotherBase::AnimatorInUse() const { return animator_; }

Vec3 GrandmotherBase::NamedPosition(std::string_view name, const Vec3& otherwise) const {
    engine::GameObject* go = Find(name);
    return go ? go->transform().position() : otherwise;
}

Vec3 GrandmotherBase::PlayerPosition() const {
    engine::GameObject* player = Player.Get();
    return player ? player->transform().position() : transform().position();
}

// ---------------------------------------------------------------- every frame

void GrandmotherBase::Update() {
    if (VG::PauseGame) TeleporteT(transform().position());
    SightTest();
    SightMemory();
    StateStep();
    StuckTest();
    Footsteps();
    // The state step may have given her a way again; a pause holds her where
    // she stands until it ends.
    if (agent_) agent_->isStopped = VG::PauseGame;
}

void GrandmotherBase::SightTest() {
    engine::GameObject* player = Player.Get();
    if (!player) return;
    const Vec3 me = transform().position();
    const Vec3 target = player->transform().position();
    const Vec3 eye = me + kUp * kSightHeight;
    const Vec3 towards = target + kUp * kTargetHeight - eye;
    if (glm::length(towards) <= 0.f) return;
    auto hit = engine::Physics::Of(world()).Raycast(eye, glm::normalize(towards), engine::kInfinity, SightMask());
    if (!hit || VG::PlayerHide != 0 || State == 2 || VG::_PlayerDeath) return;
    if (hit->gameObject().tag() != "PlayerHead" || VG::GameMode < 1) return;
    const float distance = glm::distance(me, target);
    if (distance > kMaxSight) return;
    if (!(AngleDegrees(transform().forward(), target - me) < AngleSee || distance <= kNoticeAnyway)) return;

    VG::MaSee = 1;
    TimerSee = 0.f;
    TimerSearch = 0.f;
    if (distance <= kCatchDistance && State != 3 && State != 4) {
        State = 3;
        VG::_PlayerDeath = true;
    }
    WalkTarget() = target;
}

void GrandmotherBase::SightMemory() {
    if (VG::MaSee != 1) return;
    TimerSee += time().deltaTime;
    if (TimerSee <= kSightMemory) return;
    BulletSMG = 0;
    VG::MaSee = 0;
    WalkTarget() = PlayerPosition();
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
            if (TimerSearch <= 0.f) {
                GeneratePosition();
                State = 0;
            }
            break;
        case 2:
            Instantiate(traits_.bodyTemplate, transform().position(), transform().rotation());
            DeactivateAndDestroy(&gameObject());
            break;
        case 3: Attack(); break;
        case 4: AfterKick(); break;
        default: break;
    }
}

void GrandmotherBase::StuckTest() {
    const Vec3 me = transform().position();
    Vec3& old = LastPosition();
    if (glm::distance(me, old) < traits_.stuckMove && State == 0) {
        TimerZastryala += time().deltaTime;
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

void GrandmotherBase::Footsteps() {
    const Vec3 me = transform().position();
    if (glm::distance(me, PositionOldStep) <= kStepDistance) return;
    PositionOldStep = me;
    // From just above her feet, so the floor she stands on is met, not started in.
    constexpr float kLift = 0.1f;
    const Vec3 down = -transform().up();
    if (auto hit = engine::Physics::Of(world()).Raycast(me - down * kLift, down, kGroundRay + kLift, SightMask(),
                                                        engine::QueryTriggers::Ignore)) {
        const std::string& ground = hit->gameObject().name();
        MeLand = ground == "Land" ? 1 : ground == "Wood" ? 2 : ground == "Stone" ? 3 : 0;
    }
    PlayFootStepAudio(MeLand);
}

// ---------------------------------------------------------------- the walk

void GrandmotherBase::GoDefault() {
    const Vec3 me = transform().position();
    const Vec3& go = WalkTarget();
    if (glm::distance(go, me) <= kArrive) {
        State = 1;
        TimerSearch = kSearchTime;
        TeleporteT(me);
        return;
    }
    // Planning again towards the same point changes nothing; the agent itself
    // plans anew when something moves her.
    if (agent_ && !(agent_->hasPath() && agent_->destination() == go)) agent_->SetDestination(go);
}

// A point may equal the one just searched; only the spawn spots avoid that.
void GrandmotherBase::GeneratePosition() {
    SetAnimate("walk");
    const GrandmotherRoute* route = route_.Get();
    if (!route) return;
    Vec3& go = WalkTarget();
    if (route->spawnPoints) {
        if (!ArrayPoinstGo.empty()) go = _GetNewPoint();
    } else if (route->pointsFixedAtStart) {
        if (!fixedPoints_.empty()) go = fixedPoints_[static_cast<size_t>(random().Range(0, static_cast<int>(fixedPoints_.size())))];
    } else if (!route->points.empty()) {
        go = NamedPosition(route->points[static_cast<size_t>(random().Range(0, static_cast<int>(route->points.size())))], go);
    }
}

Vec3 GrandmotherBase::_GetNewPoint() {
    if (ArrayPoinstGo.empty()) return WalkTarget();
    const Vec3& current = WalkTarget();
    auto same = [&current](const Vec3& p) {
        const Vec3 d = p - current;
        return glm::dot(d, d) < 1e-10f;
    };
    Vec3 point = *random().Pick(ArrayPoinstGo);
    if (same(point)) point = *random().Pick(ArrayPoinstGo);
    if (same(point)) point = *random().Pick(ArrayPoinstGo);
    return point;
}

void GrandmotherBase::TeleporteT(const Vec3& PosTeleport) {
    if (agent_) {
        agent_->Stop();
        agent_->ResetPath();
        agent_->Warp(PosTeleport);
        agent_->SetDestination(PosTeleport);
    }
    transform().SetPosition(PosTeleport);
}

void GrandmotherBase::SetAnimate(std::string_view AnimT) {
    if (AnimT == AnimT2) return;
    AnimT2.assign(AnimT);
    engine::Animator* animator = AnimatorInUse();
    if (!animator) return;
    if (traits_.clearsDie) animator->SetBool("die", false);
    for (const char* name : {"search", "idle", "attack", "walk"}) animator->SetBool(name, false);
    animator->SetBool(AnimT, true);
}

void GrandmotherBase::PlayFootStepAudio(int _MeLand) {
    if (!audio_ || m_FootstepSounds.size() != kFootstepClips) return;
    const int first = _MeLand == 1 ? 0 : _MeLand == 2 ? 4 : _MeLand == 3 ? 8 : 12;
    const int n = random().Range(first + 1, first + 4);
    audio_->SetClip(m_FootstepSounds[static_cast<size_t>(n)]);
    audio_->Play();
    // The clip just played waits at the head of its group, where no draw reaches.
    std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[static_cast<size_t>(first)]);
}

void GrandmotherBase::_ShowAD() {
    if (auto* ads = ADSTarnwick::instance.Get()) ads->_ShowInter();
}

// ---------------------------------------------------------------- bullets

void GrandmotherBase::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "bullet" || State == 3 || State == 4 || VG::PlayerHide == 1) return;
    other.gameObject().SetActive(false);
    Destroy(&other);
    if (VG::SelectObject == "GunSMG") {
        ++BulletSMG;
        if (BulletSMG < 2) return;
    }
    State = 2;
}

// ---------------------------------------------------------------- the capture

void GrandmotherBase::Attack() {
    VG::PlayerHide = 1;
    VG::BankaEnergyTime = 0.f;
    TeleporteT(transform().position());
    if (engine::GameObject* camera = CameraGrandMA.Get()) camera->SetActive(true);
    SetAnimate("attack");
    TimerAttack -= time().deltaTime;
    if (TimerAttack <= 0.f) Kick();
}

void GrandmotherBase::Kick() {
    VG::SelectObject.clear();
    VG::ActionDropDown = 1;
    VG::tCanvasBlood = 1;
    TimerAttack = kHoldTime;
    if (engine::GameObject* camera = CameraGrandMA.Get()) {
        engine::Transform& t = camera->transform();
        Vec3 euler = t.eulerAngles();
        euler.z -= 45.f;
        t.SetEulerAngles(euler);
        if (auto* body = camera->GetComponent<engine::Rigidbody>()) {
            body->isKinematic = false;
            body->AddForce(t.right() * VG::SpeedKick);
        }
    }
    State = 4;
    StateAD = 0;
    Instantiate("sound/kickSound");
    Instantiate("sound/deadman");
    if (random().Range(0, 3) == 0) Instantiate("soundHuman/SoundGrannyLaught2");
}

void GrandmotherBase::AfterKick() {
    TimerAttackOfftime -= time().deltaTime;
    if (TimerAttackOfftime <= 1.f && StateAD == 0) {
        VG::ADcounter = 1;
        StateAD = 1;
        _ShowAD();
    }
    if (TimerAttackOfftime <= 0.f) Respawn();
}

void GrandmotherBase::Respawn() {
    VG::tCanvasUpDown = 0;
    VG::PlayerHide = 0;
    if (traits_.deathThroughEvent)
        EventManager::TriggerEvent(GameEvents::PlayerDead);
    else
        ++VG::Death;
    if (engine::GameObject* skull = Find("IcoSkullText"))
        if (auto* text = skull->GetComponent<engine::Text>()) text->text = std::to_string(VG::Death);
    if (engine::GameObject* camera = CameraGrandMA.Get()) {
        if (auto* body = camera->GetComponent<engine::Rigidbody>()) {
            body->isKinematic = true;
            body->SetVelocity(Vec3(0.f));
            body->SetAngularVelocity(Vec3(0.f));
        }
        camera->transform().SetLocalEulerAngles(CameraGrandMArot);
        camera->transform().SetLocalPosition(CameraGrandMApos);
    }
    TimerAttackOfftime = kAfterKickTime;
    VG::tCanvasBlood = 0;
    State = 0;
    if (engine::GameObject* camera = CameraGrandMA.Get()) camera->SetActive(false);
    if (engine::GameObject* player = Player.Get()) {
        auto* controller = player->GetComponent<engine::CharacterController>();
        if (controller) controller->SetEnabled(false);
        if (engine::GameObject* spawn = Find("SpawnPoint")) player->transform().SetPosition(spawn->transform().position());
        if (controller) controller->SetEnabled(true);
    }
    VG::_PlayerDeath = false;
    TeleporteT(HumanMaPos);
    if (VG::GameMode == 2) {
        VG::BadEndNumber = 0;
        world().LoadScene("badend");
    }
}

}  // namespace game
