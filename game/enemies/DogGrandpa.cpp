/*
 * Runs a dog as a state machine: it walks between posts, waits, chases and bites a player it sees,
 * eats meat laid near it and drops when shot. Each frame sight and its memory set the target
 * PositionGo, the state step acts on State, and the stuck and meat tests may then change target or
 * state for the next frame. A bite passes from Bite to AfterThrow, which ends in a respawn or a
 * scene restart. Shared VariblesGlobal fields carry the effects to the rest of the game.
 */
#include "game/enemies/DogGrandpa.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/ChapterSettings.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"
#include "game/frontend/SceneFlow.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/Door.h"

#include <glm/geometric.hpp>

#include <limits>

namespace game {

OLDHOUSE_REGISTER(DogGrandpa)

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

// A marker missing from the scene yields the world origin, so its post becomes (0, 0, 0).
Vec3 PositionOf(const engine::Behaviour& self, std::string_view name) {
    engine::GameObject* go = self.Find(name);
    return go ? go->transform().position() : Vec3(0.f);
}

}  // namespace

void DogGrandpa::Fields(engine::FieldBinder& f) { f("State", State)("AngleSee", AngleSee); }

void DogGrandpa::Lookups(engine::LookupBinder& l) const {
    // PlayerHead, SpawnPoint and IcoSkullText are not looked up by this class itself but by the
    // catching helpers it calls.
    l.Object("FPSController").Tag("PlayerHead").Object("SpawnPoint").Object("IcoSkullText");
    l.Object("CameraDogPA").Object("gm_meat");
    l.Object("DogPos0").Object("DogPos1").Object("DogPos2").Object("DogPos3");
    // Only a chapter whose settings name the dark door needs one (ChapterSettings declares it).
    l.Optional().Object("doorKeyDark");
    l.Sound("sound/soundDogAttack").Sound("sound/deadman");
    DeclareInfobox(l);
    flow::DeclarePanelLoad(l, PopupParent::CanvasByName);
}

// ---------------------------------------------------------------- creation

void DogGrandpa::Start() {
    TimerEat = 0.f;
    DogPos0 = PositionOf(*this, "DogPos0");
    DogPos1 = PositionOf(*this, "DogPos1");
    DogPos2 = PositionOf(*this, "DogPos2");
    DogPos3 = PositionOf(*this, "DogPos3");
    if (engine::GameObject* door = Find("doorKeyDark")) doorKeyDark = door->GetComponent<Door>();
    StepSound = gameObject().GetComponent<engine::AudioSource>();
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
    Player = Find("FPSController");
    // Its own camera first, so two dogs never share one.
    if (engine::Transform* own = transform().Find("CameraDogPA"))
        CameraGrandMA = &own->gameObject();
    else
        CameraGrandMA = Find("CameraDogPA");
    if (agent_) agent_->speed = kSpeed;
    PositionGo = DogPos0;
    HumanMaPos = transform().position();
    SetAnimate("isWalking");
    // The local pose must be saved before the first bite, because StandUp puts back exactly these
    // values after KnockOver has rolled the camera.
    if (engine::GameObject* camera = CameraGrandMA.Get()) {
        CameraGrandMApos = camera->transform().localPosition();
        CameraGrandMArot = camera->transform().localEulerAngles();
        camera->SetActive(false);
    }
    gm_meat = Find("gm_meat");
    // These are half-angles, compared with 0 to 180 degrees: 90 covers the front half, 110 leaves
    // a 140-degree blind wedge behind, and 240 covers every direction.
    switch (VG::GameMode) {
        case 1: AngleSee = 110.f; break;
        case 2: AngleSee = 240.f; break;
        case 3: AngleSee = 90.f; break;
        default: break;  // ghost: it never sees anyway
    }
    const ChapterValues chapter = ChapterSettings::Of(world());
    restartScene_ = chapter.dogRestartScene;
    guardsDarkDoor_ = chapter.dogGuardsDarkDoor;
}

// ---------------------------------------------------------------- every frame

void DogGrandpa::Update() {
    if (VG::PauseGame) TeleporteT(transform().position());
    SightTest();
    SightMemory();
    StateStep();
    StuckTest();
    MeatTest();
    // The state step may have given the agent a way again; a pause holds it.
    if (agent_) agent_->isStopped = VG::PauseGame;
}

// Never while it is down or at an ordinary meal; it never holds _PlayerDeath,
// so a grandparent's capture and a bite cannot start together only because
// the bite hides the player (PlayerHide) for its whole length.
void DogGrandpa::SightTest() {
    engine::GameObject* player = Player.Get();
    // kEatingDrugged is let through, so even a dog asleep can see and bite; AfterThrow and Meal
    // use asleep_ to return it to its sleep.
    if (!player || State == kDown || State == kEating) return;
    const std::optional<float> distance = catching::SeePlayer(*this, *player, {AngleSee, kNoticeAnyway});
    if (!distance) return;
    if (agent_) agent_->speed = kRunSpeed;
    VG::DogSee = 1;
    TimerSee = 0.f;
    TimerSearch = 0.f;
    if (*distance <= kBiteDistance && State != kBite && State != kAfterThrow) {
        State = kBite;
        Instantiate("sound/soundDogAttack");
    }
    PositionGo = player->transform().position();
}

void DogGrandpa::SightMemory() {
    if (VG::DogSee != 1) return;
    TimerSee += time().deltaTime;
    if (TimerSee <= kSightMemory) return;
    VG::DogSee = 0;
    // Once the memory runs out the dog makes for where the player is now, not where it last saw
    // them.
    if (engine::GameObject* player = Player.Get()) PositionGo = player->transform().position();
}

void DogGrandpa::StateStep() {
    const float dt = time().deltaTime;
    switch (State) {
        case kWalk:
            // Arrival first, so a dog held at its point stands idle rather
            // than showing its walk every other frame.
            if (glm::distance(PositionGo, transform().position()) <= kArrive) {
                State = kWait;
                if (VG::game2_PosGrandPA != 0) {
                    TimerSearch = kWaitTime;
                    if (agent_) agent_->speed = kRunSpeed;
                } else {
                    // With no wait the next step chooses again. While game2_PosGrandPA is 0 that
                    // gives DogPos0, so a dog at its post swaps between kWait and kWalk every
                    // frame.
                    TimerSearch = 0.f;
                }
                break;
            }
            SetAnimate("isWalking");
            // A path is asked for only when none leads to PositionGo, which spares a new request
            // each frame while the target stands still.
            if (agent_ && !(agent_->hasPath() && agent_->destination() == PositionGo)) agent_->SetDestination(PositionGo);
            break;
        case kWait:
            SetAnimate("isIdle");
            TimerSearch -= dt;
            if (TimerSearch <= 0.f) {
                ChoosePoint();
                State = kWalk;
            }
            break;
        case kDown:
            TeleporteT(transform().position());
            SetAnimate("isDie");
            TimerDie -= dt;
            if (TimerDie <= 0.f) State = kWalk;
            break;
        case kBite: Bite(); break;
        case kAfterThrow: AfterThrow(); break;
        case kEating: Meal(false); break;
        case kEatingDrugged: Meal(true); break;
        default: break;
    }
}

void DogGrandpa::Bite() {
    // Hiding the player makes SeePlayer return nothing, so sight cannot restart or retarget the
    // bite until AfterThrow clears the flag.
    VG::PlayerHide = 1;
    VG::tCanvasBlood = 1;
    VG::BankaEnergyTime = 0.f;
    TeleporteT(transform().position());
    engine::GameObject* camera = CameraGrandMA.Get();
    if (camera) camera->SetActive(true);
    TimerAttack -= time().deltaTime;
    if (TimerAttack > 0.f) {
        SetAnimate("isAttacking");
        return;
    }
    // The throw: what the player held drops, and the view goes over.
    VG::SelectObject.clear();
    VG::ActionDropDown = 1;
    catching::KnockOver(camera, kThrowForce);
    // Reloaded here for the next bite, as SightTest starts one without touching this timer;
    // AfterThrow does the same with TimerAttackOfftime.
    TimerAttack = kHoldTime;
    State = kAfterThrow;
    StateAD = 0;
    Instantiate("sound/deadman");
    SetAnimate("isIdle");
}

void DogGrandpa::AfterThrow() {
    TimerAttackOfftime -= time().deltaTime;
    // The time test holds for the whole last second, so StateAD, cleared by Bite, lets it act
    // once; otherwise ADcounter would flip on every frame.
    if (TimerAttackOfftime <= 1.f && StateAD == 0) {
        // An interstitial every second bite: the grandparents' captures set
        // the same flag to 1, so the bite after one of theirs asks for none.
        if (VG::ADcounter == 0) {
            VG::ADcounter = 1;
            _ShowAD();
        } else if (VG::ADcounter == 1) {
            VG::ADcounter = 0;
        }
        StateAD = 1;
    }
    if (TimerAttackOfftime > 0.f) return;

    VG::tCanvasUpDown = 0;
    VG::PlayerHide = 0;
    ++VG::Death;
    catching::ShowDeaths(*this);
    engine::GameObject* camera = CameraGrandMA.Get();
    catching::StandUp(camera, CameraGrandMApos, CameraGrandMArot);
    if (camera) camera->SetActive(false);
    TimerAttackOfftime = kAfterThrowTime;
    VG::tCanvasBlood = 0;
    State = asleep_ ? kEatingDrugged : kWait;
    // A restart needs both a scene name and a locked door; without them the player respawns and
    // play goes on.
    if (!restartScene_.empty() && DarkDoorLocked()) {
        // The chapter starts over.
        flow::ShowPanelLoad(*this, PopupParent::CanvasByName);
        world().LoadScene(restartScene_);
        return;
    }
    catching::ToSpawnPoint(*this, Player.Get());
    // A dog that was asleep goes back to sleep where it lies.
    if (!asleep_) TeleporteT(HumanMaPos);
}

// TimerEat also runs while the dog is still walking to the meat, so a meal includes the way there.
// At 0 the meat is moved off and the dog either walks on or falls asleep.
void DogGrandpa::Meal(bool drugged) {
    if (asleep_) {
        SetAnimate("isDie");
        return;
    }
    engine::GameObject* meat = gm_meat.Get();
    if (TimerEat > 0.f) {
        TimerEat -= time().deltaTime;
        if (!meat) return;
        const Vec3 at = meat->transform().position();
        if (DistanceTo(meat) <= kEatReach) {
            SetAnimate("isEat");
        } else {
            SetAnimate("isWalking");
            if (agent_ && !(agent_->hasPath() && agent_->destination() == at)) agent_->SetDestination(at);
        }
        return;
    }
    // MeatTest runs later this frame, and with State back at kWalk, meat still within kMeatReach
    // would begin another meal.
    if (meat) meat->transform().SetPosition(VG::game2_meatCoor);
    if (!drugged) {
        if (agent_) agent_->speed = kRunSpeed;
        State = kWalk;
        return;
    }
    // Asleep for good: it lies where it ate.
    SetAnimate("isDie");
    VG::DogSleep = 1;
    asleep_ = true;
    TeleporteT(transform().position());
}

void DogGrandpa::StuckTest() {
    const Vec3 me = transform().position();
    // kStuckMove is a distance per frame, not per second. Only an unbroken run of such frames in
    // kWalk adds up to kStuckTime; one real step or another state starts the count anew.
    if (glm::distance(me, PositionOld) < kStuckMove && State == kWalk) {
        SetAnimate("isIdle");
        TimerZastryala += time().deltaTime;
        if (TimerZastryala > kStuckTime) {
            TimerZastryala = 0.f;
            ChoosePoint();
        }
    } else {
        TimerZastryala = 0.f;
    }
    PositionOld = me;
}

// Meat lying within reach draws the dog to a meal; taken away, the meal ends.
void DogGrandpa::MeatTest() {
    engine::GameObject* meat = gm_meat.Get();
    if (!meat) return;
    if (DistanceTo(meat) > kMeatReach) {
        TimerEat = 0.f;
        return;
    }
    // A meal under way must not pass, or TimerEat would be refilled each frame and never run out;
    // a bite is not broken off for food.
    if (State == kBite || State == kAfterThrow || State == kEating || State == kEatingDrugged) return;
    if (agent_) agent_->speed = kMeatSpeed;
    if (VG::MeatTablet == 1) {
        TimerEat = kDruggedMealTime;
        State = kEatingDrugged;
    } else {
        TimerEat = kMealTime;
        State = kEating;
    }
    if (DistanceTo(Player.Get()) <= kSaysMealWithin) ShowInfobox(*this, VariblesGlobalText::Text51);
}

// ---------------------------------------------------------------- choices and moves

void DogGrandpa::ChoosePoint() {
    SetAnimate("isWalking");
    if (VG::game2_PosGrandPA == 0) {
        PositionGo = DogPos0;
        return;
    }
    const Vec3 points[] = {DogPos0, DogPos1, DogPos2, DogPos3};
    // While the guarded door is locked the draw is between DogPos0 and DogPos1; otherwise all four
    // points take part.
    const int choices = guardsDarkDoor_ && DarkDoorLocked() ? 2 : 4;
    PositionGo = points[random().Range(0, choices)];
    if (!guardsDarkDoor_) return;
    // What the player holds overrides the draw, even with the door locked. Bite clears
    // SelectObject, so after a throw the draw counts again.
    if (VG::SelectObject == "canoePaddle") PositionGo = DogPos2;
    if (VG::SelectObject == "Wood") PositionGo = DogPos3;
}

bool DogGrandpa::DarkDoorLocked() const {
    const Door* door = doorKeyDark.Get();
    // No door counts as unlocked, so such a chapter neither narrows the posts nor restarts.
    return door && door->Lock;
}

float DogGrandpa::DistanceTo(const engine::GameObject* other) const {
    // Infinity puts a missing object beyond any reach, so callers can compare without a null
    // check.
    return other ? glm::distance(transform().position(), other->transform().position()) : std::numeric_limits<float>::infinity();
}

void DogGrandpa::TeleporteT(const Vec3& PosTeleport) { catching::Teleport(transform(), agent_, PosTeleport); }

void DogGrandpa::SetAnimate(std::string_view AnimT) {
    // An unchanged name returns early, so states can call this each frame without setting the
    // animators again.
    if (AnimT == AnimT2) return;
    AnimT2.assign(AnimT);
    // Each moving part of the figure has an animator of its own.
    gameObject().ForEachComponent<engine::Animator>([AnimT](engine::Animator& animator) { animator.SetOnlyBool(AnimT); });
    if (StepSound) StepSound->volume = AnimT == "isWalking" || AnimT == "isWalking2" ? 1.f : 0.f;
}

void DogGrandpa::_ShowAD() { flow::RequestInterstitial(); }

void DogGrandpa::OnTriggerEnter(engine::Collider& other) {
    // Asleep it sleeps on, shot or not.
    if (other.gameObject().tag() != "bullet" || State == kBite || State == kAfterThrow || VG::PlayerHide == 1 ||
        asleep_)
        return;
    // A further hit while already down refills the timer, so the dog stays down longer.
    TimerDie = kDownTime;
    State = kDown;
}

}  // namespace game
