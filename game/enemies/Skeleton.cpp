/*
 * Runs the Halloween skeletons as one state machine, with the horde and the king supplying their
 * own numbers and their answer to a bullet. Start sets the state to waiting, and Update then runs
 * one handler per frame: the wait ends in a chase, a catch leads to the capture and the fall of
 * the camera, and Respawn wipes the scene and removes the catcher. Bullets enter by OnTriggerEnter
 * and go to the kind's own Shot, which may end in Die. Kill counts, dropped items, the first
 * target and the king's waking are static, so they outlive a single skeleton and pass to those
 * created later.
 */
#include "game/enemies/Skeleton.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/HalloweenGlobal.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

// Negative, so the force pushes the camera against its own forward direction.
constexpr float kKickBack = -263.f;  // along the death camera's forward
constexpr float kKickSide = 53.f;    // along its right
constexpr float kReplan = 0.3f;      // the player moved this far: plan the chase again
constexpr const char* kDeathSound = "Sound/SoundDeathZombie";
constexpr const char* kMark = "LineLine";

// The columns follow the game mode. In mode 1 a horde skeleton walks at 1.0 while the player is
// more than 15 m away and runs at 4.5 from 15 m inwards.
const SkeletonKind kHorde{
    .walk = {1.0f, 1.0f, 1.3f, 0.7f},
    .run = {2.5f, 4.5f, 4.9f, 3.5f},
    .radiusAttack = {7.f, 15.f, 28.f, 10.f},
    .waiting = "idle",
    .sparesGrandparents = false,
    .fleesWhenGrannyFree = true,
    .stepTurnsVolumeUp = false,
};

const SkeletonKind kKing{
    .walk = {2.0f, 2.5f, 3.0f, 2.0f},
    .run = {3.0f, 5.5f, 6.9f, 5.0f},
    .radiusAttack = {10.f, 20.f, 30.f, 14.f},
    .waiting = "yelling",
    .sparesGrandparents = true,
    .fleesWhenGrannyFree = false,
    .stepTurnsVolumeUp = true,
};

// Any other mode leaves the values at 0.
template <class T, size_t N>
T ForMode(const std::array<T, N>& byMode) {
    return VG::GameMode >= 0 && VG::GameMode < static_cast<int>(N) ? byMode[static_cast<size_t>(VG::GameMode)] : T{};
}

// The whole name must match, so a grandparent under any other name is wiped with the rest.
bool Spared(const engine::GameObject& bot) {
    const std::string& n = bot.name();
    return n == "GrandMA" || n == "GrandMAbot" || n == "GrandPA" || n == "GrandPAbot";
}

}  // namespace

// ---------------------------------------------------------------- shared

void SkeletonBase::Fields(engine::FieldBinder& f) {
    f("CameraDeath", CameraDeath)("m_FootstepSounds", m_FootstepSounds)("State", State)("TimerWait", TimerWait);
}

void SkeletonBase::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Object("SpawnPoint").Object("gm_GunSMG").Object("IcoSkullText").Tag("SpawnBot");
    l.Sound("sound/kickSound").Sound("sound/deadman").Sound(kDeathSound);
}

void SkeletonBase::Start() {
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
    audio_ = gameObject().GetComponent<engine::AudioSource>();
    animator_ = gameObject().GetComponent<engine::Animator>();
    Player = Find("FPSController");
    // FirstTarget returns a reference to the kind's static position, so this write also redirects
    // those of the same kind that are still waiting.
    if (engine::GameObject* player = Player.Get()) FirstTarget() = player->transform().position();
    if (engine::GameObject* camera = CameraDeath.Get()) camera->SetActive(false);
    Speed1 = ForMode(kind_.walk);
    Speed2 = ForMode(kind_.run);
    RadiusAttack = ForMode(kind_.radiusAttack);
    if (agent_) agent_->speed = 1.f;
    State = kWaiting;
    // The first footstep is measured from here, not from the origin.
    PositionOldStep = transform().position();
}

void SkeletonBase::Update() {
    if (!IsAwake()) return;
    switch (State) {
        case kWaiting: Wait(); break;
        case kChasing: Chase(); break;
        case kCapture: Capture(); break;
        case kAfterKick: AfterKick(); break;
        case kDying: transform().Translate({0.f, -kSinkPerFrame, 0.f}, engine::Space::World); break;
        default: break;
    }
    Footsteps();
}

void SkeletonBase::Wait() {
    SetAnimate(kind_.waiting);
    TimerWait -= time().deltaTime;
    // With time still left the skeleton stays put; a TimerWait of 0 starts the chase on the first
    // frame.
    if (TimerWait > 0.f) return;
    GoTo(FirstTarget());
    State = kChasing;
}

void SkeletonBase::Chase() {
    engine::GameObject* player = Player.Get();
    if (!player || !agent_) return;
    const Vec3 target = player->transform().position();
    const float d = glm::distance(transform().position(), target);
    const bool close = d <= RadiusAttack;
    agent_->speed = close ? Speed2 : Speed1;
    SetAnimate(close ? "run" : "walk");
    // PlayerHide is set to 1 by the first catch and back to 0 in Respawn, so a second skeleton
    // within 2 m cannot start a capture meanwhile.
    if (d <= kCatchDistance && VG::PlayerHide == 0) {
        // Whatever the player holds falls; in ghost mode that is all it does.
        if (!VG::SelectObject.empty()) VG::SelectObject.clear();
        VG::ActionDropDown = 1;
        SetAnimate("attack");
        if (VG::GameMode != 0) {
            VG::PlayerHide = 1;
            State = kCapture;
            if (engine::GameObject* camera = CameraDeath.Get()) camera->SetActive(true);
            // Its own position is passed, so it stays in place, and TeleporteT also forgets the
            // planned destination.
            TeleporteT(transform().position());
            return;
        }
    }
    // This comes after the catch test, so a skeleton on its way home still catches a player within
    // 2 m. The speed and animation chosen above are overridden here.
    if (kind_.fleesWhenGrannyFree && HalloweenGlobal::_GrandMaFree == 1) {
        agent_->speed = kFleeSpeed;
        SetAnimate("run");
        const Vec3 home = Home();
        GoTo(home);
        if (glm::distance(transform().position(), home) <= kHomeReached) DeactivateAndDestroy(&gameObject());
        return;
    }
    GoTo(target);
}

void SkeletonBase::GoTo(const Vec3& target) {
    // The chase follows the player every frame; planning again for every
    // step the player takes would only give the same way.
    const Vec3 moved = target - planned_;
    // The distance is taken from the last planned destination, not from the last frame, so small
    // steps add up: at 0.1 m a frame a new plan comes about every third frame. Without a path it
    // plans at once, however little the player moved.
    if (agent_->hasPath() && glm::dot(moved, moved) < kReplan * kReplan) return;
    planned_ = target;
    agent_->isStopped = false;
    agent_->SetDestination(target);
}

// TimerDeath starts at 1, so the camera falls one second after the catch. Without a camera the
// sounds and the change of state still follow, and the respawn is not held up.
void SkeletonBase::Capture() {
    TimerDeath -= time().deltaTime;
    if (TimerDeath > 0.f) return;
    engine::GameObject* camera = CameraDeath.Get();
    catching::KnockOver(camera, kKickSide);
    if (camera)
        if (auto* body = camera->GetComponent<engine::Rigidbody>()) body->AddForce(camera->transform().forward() * kKickBack);
    Instantiate("sound/kickSound");
    Instantiate("sound/deadman");
    State = kAfterKick;
}

void SkeletonBase::AfterKick() {
    TimerAttackOfftime -= time().deltaTime;
    // TimerAttackOfftime starts at 4, so this happens about 3 s after the kick and the respawn 1 s
    // later. StateAD lets it through once, as the condition stays true for the whole last second.
    if (TimerAttackOfftime <= 1.f && StateAD == 0) {
        StateAD = 1;
        VG::ADcounter = 1;
        _ShowAD();
    }
    if (TimerAttackOfftime <= 0.f) Respawn();
}

void SkeletonBase::Respawn() {
    VG::SelectObject.clear();
    VG::ActionDropDown = 1;
    TimerDeath = 1.f;
    engine::GameObject* player = Player.Get();
    catching::ToSpawnPoint(*this, player);
    if (engine::GameObject* spawn = Find("SpawnPoint"))
        if (engine::GameObject* gun = Find("gm_GunSMG"))
            gun->transform().SetPosition(spawn->transform().position() - Vec3(0.f, 1.f, 0.f));
    // Off the "Bot" list first: it is already going, and must not count twice.
    gameObject().SetTag("Untagged");
    // The king creates its successor here, while its own first position is still at hand.
    BeforeWipe();
    _DestroyAndLifeBots();
    // The count is raised before ShowDeaths is called, so this death is included.
    ++VG::Death;
    catching::ShowDeaths(*this);
    // From here on the player can be caught again.
    VG::PlayerHide = 0;
    DeactivateAndDestroy(&gameObject());
}

void SkeletonBase::_DestroyAndLifeBots() {
    for (engine::GameObject* bot : FindGameObjectsWithTag("Bot")) {
        if (kind_.sparesGrandparents && Spared(*bot)) continue;
        DeactivateAndDestroy(bot);
    }
    // The new horde is created after the wipe, so the tag search above cannot return its members.
    // Whichever kind made the catch, it is horde skeletons that rise here.
    for (engine::GameObject* spot : FindGameObjectsWithTag("SpawnBot"))
        Instantiate("Skeleton", spot->transform().position(), engine::IdentityQuat());
}

void SkeletonBase::Die() {
    Instantiate(kDeathSound, transform().position(), engine::IdentityQuat());
    State = kDying;
    // This must come before the agent is disabled below, since TeleporteT hands the agent on only
    // while it is enabled.
    TeleporteT(transform().position());
    SetAnimate("die");
    if (agent_) agent_->SetEnabled(false);
    // Until then Update keeps lowering the body by 0.003 a frame, about 1.3 m in 7 s at 60 frames
    // a second.
    Destroy(&gameObject(), kGoneAfter);
}

// A bullet is used up only when it counts. During a capture, while dying or while the king sleeps
// it is left alone, but a waiting skeleton can be hit.
void SkeletonBase::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("bullet")) return;
    if (!IsAwake() || State == kCapture || State == kAfterKick || State == kDying) return;
    DeactivateAndDestroy(&other.gameObject());
    Shot();
}

void SkeletonBase::Footsteps() {
    const Vec3 me = transform().position();
    const Vec3 moved = me - PositionOldStep;
    // Squares are compared to avoid a root: a step is due once the straight line from the last one
    // is longer than 0.9 m.
    if (glm::dot(moved, moved) <= kStepDistance * kStepDistance) return;
    PositionOldStep = me;
    // Slot 0 is kept out of the draw, so at least two clips are needed. With exactly two, slot 1
    // is drawn each time and the swap makes them alternate.
    if (!audio_ || m_FootstepSounds.size() < 2) return;
    if (kind_.stepTurnsVolumeUp) audio_->volume = 1.f;
    const int n = random().Range(1, static_cast<int>(m_FootstepSounds.size()));
    audio_->SetClip(m_FootstepSounds[static_cast<size_t>(n)]);
    audio_->Play();
    // The clip just played waits in slot 0, where no draw reaches.
    std::swap(m_FootstepSounds[static_cast<size_t>(n)], m_FootstepSounds[0]);
}

// Callers may ask for the same animation every frame, as only a change reaches the animator. A new
// animation name must also join the list below, or its flag would stay on after the next change.
void SkeletonBase::SetAnimate(std::string_view name) {
    if (name == AnimT2) return;
    AnimT2.assign(name);
    if (!animator_) return;
    for (const char* b : {"walk", "die", "run", "attack", "idle", "yelling"}) animator_->SetBool(b, false);
    animator_->SetBool(name, true);
}

void SkeletonBase::TeleporteT(const Vec3& position) {
    catching::Teleport(transform(), agent_ && agent_->enabled() ? agent_ : nullptr, position);
    // So far from any real target that the next GoTo is sure to plan again.
    planned_ = Vec3(1e9f);
}

void SkeletonBase::_ShowAD() {
    if (auto* ads = ADSTarnwick::instance.Get()) ads->_ShowInter();
}

// ---------------------------------------------------------------- the horde

Skeleton::Skeleton() : SkeletonBase(kHorde) {}

void Skeleton::Fields(engine::FieldBinder& f) {
    SkeletonBase::Fields(f);
    f("Head1", Head1)("Head2", Head2)("Head3", Head3)("sAxe", sAxe)("sMolotok", sMolotok)("Weapon1", Weapon1)(
        "Weapon2", Weapon2);
}

void Skeleton::Lookups(engine::LookupBinder& l) const {
    SkeletonBase::Lookups(l);
    l.Object("gm_axe").Object("gm_molotok").Template("Skeleton").Template(kMark);
    DeclareInfobox(l);
}

void Skeleton::Start() {
    // Taken before anything moves it: this is the home it flees to.
    _SpawnSkelet = transform().position();
    // The parts a template cannot point at (they come from the figure it
    // nests) are its own children by name.
    const std::pair<engine::ObjectRef*, const char*> parts[] = {
        {&Head1, "Model/Head1"}, {&Head2, "Model/Head2"}, {&Head3, "Model/Head3"},     {&sAxe, "Model/sAxe"},
        {&sMolotok, "Model/sMolotok"}, {&Weapon1, "Model/Weapon1"}, {&Weapon2, "Model/Weapon2"}};
    for (const auto& [part, path] : parts)
        if (!part->Get())
            if (engine::Transform* t = transform().Find(path)) *part = &t->gameObject();
    SkeletonBase::Start();
    engine::Random& rng = random();
    // The draw is 0 or 1 and one weapon goes either way, so the other stays in its hand.
    DeactivateAndDestroy(rng.Range(0, 2) == 1 ? Weapon2.Get() : Weapon1.Get());
    // The draw is 0 to 3: 2 keeps Head2 and removes the others, while 0 removes all three.
    const int head = rng.Range(0, 4);
    engine::GameObject* heads[] = {Head1.Get(), Head2.Get(), Head3.Get()};
    for (int i = 0; i < 3; ++i)
        if (heads[i] && head != i + 1) DeactivateAndDestroy(heads[i]);
    // The axe and the hammer go only to skeletons made after enough kills,
    // and only until one of them has dropped it.
    auto arm = [this](engine::ObjectRef& model, int after, int dropped, int& carries) {
        // With 8 kills a newcomer may carry the axe but not yet the hammer; from 16 it may carry
        // both. Several can carry the same item at once, and the first to fall drops it.
        if (HalloweenGlobal::ZombiesCol < after || dropped == 1) {
            if (engine::GameObject* m = model.Get()) DeactivateAndDestroy(m);
        } else {
            carries = 1;
        }
    };
    arm(sAxe, kAxeAfter, HalloweenGlobal::StateAxe, StateAxe);
    arm(sMolotok, kHammerAfter, HalloweenGlobal::StateMolotok, StateMolotok);
    // Later skeletons wait longer: after 8 kills it is 4 s.
    TimerWait = static_cast<float>(HalloweenGlobal::ZombiesCol) * kWaitPerKill;
}

void Skeleton::Shot() {
    Die();
    // The kill is counted before the replacement is made, so the one created after the eighth kill
    // may already carry the axe.
    ++HalloweenGlobal::ZombiesCol;
    DropIfCarried(StateAxe, HalloweenGlobal::StateAxe, "gm_axe", VariblesGlobalText::Text74);
    DropIfCarried(StateMolotok, HalloweenGlobal::StateMolotok, "gm_molotok", VariblesGlobalText::Text75);
    const std::vector<engine::GameObject*> spots = FindGameObjectsWithTag("SpawnBot");
    if (engine::GameObject* const* spot = random().Pick(spots))
        Instantiate("Skeleton", (*spot)->transform().position(), engine::IdentityQuat());
}

void Skeleton::DropIfCarried(int& carries, int& dropped, const char* item, const std::string& message) {
    // The first flag belongs to this skeleton and the second is shared, so an item is dropped once
    // even if other carriers fall later.
    if (carries != 1 || dropped != 0) return;
    dropped = 1;
    const Vec3 at = transform().position();
    if (engine::GameObject* world = Find(item)) world->transform().SetPosition(at);
    ShowInfobox(*this, message);
    Instantiate(kMark, at, engine::IdentityQuat());  // the mark takes itself away
}

// ---------------------------------------------------------------- the king

SkeletonKing::SkeletonKing() : SkeletonBase(kKing) {}

void SkeletonKing::Fields(engine::FieldBinder& f) {
    SkeletonBase::Fields(f);
    f("_SkeletLife", _SkeletLife);
}

void SkeletonKing::Lookups(engine::LookupBinder& l) const {
    SkeletonBase::Lookups(l);
    l.Template("SkeletonKing");
}

void SkeletonKing::Start() {
    _DefaultPosition = transform().position();
    SkeletonBase::Start();
    // A mode outside the table gives 0, and the first bullet then kills.
    _SkeletLife = ForMode(kLife);
    // This runs down only once the king is awake. Until then "idle" stays on, and the first Wait
    // changes it to "yelling".
    TimerWait = 7.f;
    SetAnimate("idle");
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>()) audio->volume = 0.f;
}

void SkeletonKing::Shot() {
    // With a life of 20 the twentieth bullet kills; the earlier ones only count down.
    if (--_SkeletLife <= 0) Die();
}

// The successor takes its full life in its own Start. Being static, the waking carries over to it.
void SkeletonKing::BeforeWipe() { Instantiate("SkeletonKing", _DefaultPosition, engine::IdentityQuat()); }

OLDHOUSE_REGISTER(Skeleton)
OLDHOUSE_REGISTER(SkeletonKing)

}  // namespace game
