/*
 * Drives the figures and dogs of the bad endings as small state machines stepped by Action. An
 * actor whose ending was not chosen removes itself in Start; the other turns to the player every
 * frame and plays out the cue held in its static Action. The dogs wait for
 * VariblesGlobal::BadEndDog1 instead, then run to the grandfather's place. chapter1dog2 carries on
 * from there with two timers and finishes by bringing up the game-over panel.
 */
#include "game/player/badend/BadEndCast.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/death/OverlayTemplates.h"

namespace game {

OLDHOUSE_REGISTER(chapter1granny1granny)
OLDHOUSE_REGISTER(chapter1grandpa1grandpa)
OLDHOUSE_REGISTER(chapter1dog1)
OLDHOUSE_REGISTER(chapter1dog2)
OLDHOUSE_REGISTER(chapter1dog3)

void SetAnimate(engine::GameObject& actor, std::string& AnimT2, std::string_view name) {
    if (name == AnimT2) return;
    AnimT2.assign(name);
    if (auto* animator = actor.GetComponentInChildren<engine::Animator>()) animator->SetOnlyBool(name);
}

// ---------------------------------------------------------------- actors

bool BadEndActor::Begin(int ending) {
    if (VariblesGlobal::BadEndNumber == ending) return true;
    DeactivateAndDestroy(&gameObject());
    return false;
}

// LookAt is used only to work out the target rotation; the slerp from the saved one then replaces
// it before the method ends. Each frame closes a tenth of the remaining angle, so 90 degrees
// becomes 81, then 72.9. The share is per frame, not per second, so the turn is quicker at higher
// frame rates.
void BadEndActor::TurnTowardsPlayer() {
    engine::GameObject* player = Player.Get();
    if (!player) return;
    engine::Vec3 to = player->transform().position() - transform().position();
    to.y = 0.f;  // upright: a figure turns about its feet, it does not lean
    // Standing on the same spot as the player leaves no direction to look in.
    if (glm::dot(to, to) < 1e-6f) return;
    const engine::Quat from = transform().rotation();
    transform().LookAt(transform().position() + to);
    transform().SetRotation(glm::slerp(from, transform().rotation(), kTurnShare));
}

void chapter1granny1granny::Start() {
    if (!Begin(0)) return;
    // Action is static and outlives the object, so a cue left from an earlier showing has to be
    // cleared here.
    Action = 0;
}

void chapter1granny1granny::Update() {
    TurnTowardsPlayer();
    if (Action == 1) SetAnimate("attack");
}

void chapter1grandpa1grandpa::Start() {
    if (!Begin(1)) return;
    Action = 0;
    Pos = transform().position();
}

void chapter1grandpa1grandpa::Update() {
    TurnTowardsPlayer();
    const float dt = time().deltaTime;
    switch (Action) {
        case 1:
            SetAnimate("walk");
            // Walks along world -Z at one unit per second, about 2 units with the default Timer1.
            // Pos is the copy taken in Start and is written back whole, so it overrides other
            // changes to the position during the walk.
            Pos.z -= dt;
            transform().SetPosition(Pos);
            Timer1 -= dt;
            if (Timer1 <= 0.f) Action = 2;
            break;
        case 2:
            SetAnimate("search");
            Timer2 -= dt;
            if (Timer2 <= 0.f) Action = 3;
            break;
        case 3: SetAnimate("idle"); break;
        default: break;
    }
}

// ---------------------------------------------------------------- dogs

void BadEndDog::Start() {
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    SetAnimate("isWalking2");
    if (engine::NavMeshAgent* a = agent.Get()) a->speed = speed_;
}

void BadEndDog::Update() {
    // Moving on to 2 makes this a one-time order: the destination is where the master stands in
    // this frame and is not updated if he moves.
    if (!((VariblesGlobal::BadEndDog1 == 1 && Action == 0) || Action == 1)) return;
    Action = 2;
    engine::GameObject* master = Find(kMaster);
    engine::NavMeshAgent* a = agent.Get();
    if (master && a) a->SetDestination(master->transform().position());
}

void chapter1dog2::Update() {
    // The base runs first because it is what moves Action to 2; Timer1 then starts counting in
    // that same frame. With the defaults the attack comes 5 s after the call and the panel 0.7 s
    // later, and Action 4 ends the sequence.
    BadEndDog::Update();
    const float dt = time().deltaTime;
    if (Action == 2) {
        Timer1 -= dt;
        if (Timer1 > 0.f) return;
        Action = 3;
        if (engine::NavMeshAgent* a = agent.Get()) a->speed = 11.f;
        SetAnimate("isAttacking");
        PlaySound(*this, "sound/soundDogAttack");
    } else if (Action == 3) {
        Timer2 -= dt;
        if (Timer2 > 0.f) return;
        Action = 4;
        PlaySound(*this, "soundHuman/SoundDeathMe");
        ShowGameOverPanel(*this);
    }
}

void BadEndDog::Lookups(engine::LookupBinder& l) const {
    l.Object(kMaster);
}

void chapter1dog2::Lookups(engine::LookupBinder& l) const {
    // The base's lookup has to be passed on, since this override replaces it.
    BadEndDog::Lookups(l);
    l.Sound("sound/soundDogAttack").Sound("soundHuman/SoundDeathMe");
    DeclareGameOverPanel(l);
}

}  // namespace game
