/*
 * Plays the bad endings as scripted camera shots. Begin keeps the camera whose number matches
 * VariblesGlobal::BadEndNumber and removes the other. From then on StateLook is the current step:
 * the step clock advances it by the times in TimerLook, and each Update moves the camera and an
 * invisible-to-the-script look target by that step, then aims at the target. Late in the shot the
 * script stops writing the position and a physics body takes over. Static flags pass the cues on
 * to the other actors.
 */
#include "game/player/badend/BadEndCameras.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/badend/BadEndCast.h"
#include "game/player/death/OverlayTemplates.h"

namespace game {

OLDHOUSE_REGISTER(chapter1granny1)
OLDHOUSE_REGISTER(chapter1grandpa1)

// ---------------------------------------------------------------- BadEndCamera

bool BadEndCamera::Begin(int ending, const char* lookTarget) {
    // A camera for another ending deactivates and destroys its object before looking anything up,
    // so false means that nothing below was set.
    if (VariblesGlobal::BadEndNumber != ending) {
        DeactivateAndDestroy(&gameObject());
        return false;
    }
    CamPos = transform().position();
    LookCamera1 = Find(lookTarget);
    if (engine::GameObject* target = LookCamera1.Get()) LookPos = target->transform().position();
    Drag = gameObject().GetComponent<engine::AudioSource>();
    return true;
}

// Counts down the current step's own entry and advances by at most one step per call; time overrun
// is not carried into the next step. The size test keeps StateLook a valid index once the timers
// run out.
void BadEndCamera::TickStepClock() {
    if (StateLook > kLastStep || StateLook >= static_cast<int>(TimerLook.size())) return;
    float& left = TimerLook[static_cast<size_t>(StateLook)];
    left -= time().deltaTime;
    if (left < 0.f) ++StateLook;
}

// The velocity is in units per second, so 2 over a 0.02 s frame adds 0.04. The sum is kept in
// LookPos and written over the target's position, so any other movement of the target is lost
// whenever a step calls this.
void BadEndCamera::MoveTarget(const engine::Vec3& velocity) {
    LookPos += velocity * time().deltaTime;
    if (engine::GameObject* target = LookCamera1.Get()) target->transform().SetPosition(LookPos);
}

void BadEndCamera::LookAtTarget() {
    if (engine::GameObject* target = LookCamera1.Get()) transform().LookAt(target->transform().position());
}

void BadEndCamera::Throw(const engine::Vec3& force) {
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    // An existing body is reused and a collider is added only where none is present, so no
    // component is doubled.
    if (!body) {
        // A small ball, so the thrown view lands on the floor instead of sinking through it.
        if (!gameObject().GetComponent<engine::Collider>()) gameObject().AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        body = gameObject().AddComponent<engine::Rigidbody>();
    }
    body->AddForce(force);
}

void BadEndCamera::Mute() {
    // The source keeps playing at zero volume, which makes it harmless to call this in every frame
    // of a step.
    if (engine::AudioSource* source = Drag.Get()) source->volume = 0.f;
}

// ---------------------------------------------------------------- chapter1granny1

void chapter1granny1::Start() { Begin(0, "LookCamera1"); }

void chapter1granny1::Update() {
    const float dt = time().deltaTime;
    // The camera's slide has its own timer, independent of the steps that move the target.
    if (TimerMove > 0.f) {
        TimerMove -= dt;
        CamPos.x += 2.f * dt;
    }
    // Up to step 9 the script owns the position. From step 10 it must stop writing it, or it would
    // pull the camera back from the throw every frame.
    if (StateLook <= 9) transform().SetPosition(CamPos);
    TickStepClock();
    // Steps without a case, such as 5 and 8, leave the target where it is while the clock runs on.
    switch (StateLook) {
        case 0: MoveTarget({2.f, 0.f, 0.f}); break;
        case 1: MoveTarget({3.f, 0.f, 0.f}); break;
        case 2:
        case 4: MoveTarget({2.f, 0.f, -0.15f}); break;
        case 3: MoveTarget({1.6f, 0.f, 0.3f}); break;
        case 6:
            Mute();
            MoveTarget({0.f, -1.2f, -5.f});
            break;
        case 7:
            MoveTarget({7.f, 0.003f, 6.2f});
            CamPos.y += 0.8f * dt;
            break;
        case 9: chapter1granny1granny::Action = 1; break;
        case 10:
            // A step lasts many frames; the flag lets the sounds and the push happen once. The
            // push follows the right axis left by the previous frame's aim, because the aim is
            // updated at the end of Update.
            if (!StateAddForce) {
                StateAddForce = true;
                PlaySound(*this, "sound/kickSound");
                PlaySound(*this, "soundHuman/SoundGrannyLaught2");
                Throw(transform().right() * 100.f);
            }
            break;
        case kLastStep:
            if (!StateDeath) {
                StateDeath = true;
                PlaySound(*this, "sound/deadman");
                ShowGameOverPanel(*this);
            }
            break;
        default: break;
    }
    // Runs after the step has moved the target, so the view does not lag a frame behind. It also
    // runs after the throw, so the flying camera keeps facing the target.
    LookAtTarget();
}

// ---------------------------------------------------------------- chapter1grandpa1

void chapter1grandpa1::Start() {
    // Both cues are static and outlast the scene, so they are cleared before the shot starts;
    // otherwise values left at 1 by an earlier showing would cue the actors at once.
    chapter1grandpa1grandpa::Action = 0;
    VariblesGlobal::BadEndDog1 = 0;
    Begin(1, "LookCamera2");
}

void chapter1grandpa1::Update() {
    const float dt = time().deltaTime;
    if (TimerMove > 0.f) {
        TimerMove -= dt;
        CamPos.z -= 0.8f * dt;
    }
    // The throw comes in step 6 here, so the script gives up the position after step 5.
    if (StateLook <= 5) transform().SetPosition(CamPos);
    TickStepClock();
    switch (StateLook) {
        case 0: MoveTarget({0.f, 0.f, -0.6f}); break;
        case 1: MoveTarget({0.f, 0.f, -0.2f}); break;
        case 2: MoveTarget({-0.2f, 0.f, -0.4f}); break;
        case 3: MoveTarget({0.5f, 0.f, -1.f}); break;
        case 4: MoveTarget({-0.2f, 0.f, -1.f}); break;
        case 6:
            Mute();
            if (!StateAddForce) {
                StateAddForce = true;
                PlaySound(*this, "soundHuman/SoundGrannyLaught1");
                PlaySound(*this, "sound/SoundDropMe");
                chapter1grandpa1grandpa::Action = 1;
                Throw(-transform().forward() * 600.f);
            }
            break;
        case 7:
            // Removing the body ends the physics motion, and since the position is no longer
            // written either, the camera rests where the throw left it.
            if (!StateDestroy) {
                StateDestroy = true;
                if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) Destroy(body);
            }
            break;
        case 8:
            // The sounds and the dog cue fire once, while the target's sweep below continues for
            // the whole step at 22 units per second along -z.
            if (!StateSvist) {
                StateSvist = true;
                PlaySound(*this, "soundHuman/SoundSvist");
                PlaySound(*this, "soundHuman/SoundDogs");
                VariblesGlobal::BadEndDog1 = 1;
            }
            MoveTarget({0.f, -1.f, -22.f});
            break;
        case kLastStep:
            if (!StateDeath) {
                StateDeath = true;
                PlaySound(*this, "sound/deadman");
            }
            break;
        default: break;
    }
    LookAtTarget();
}

// Holds what the endings have in common. Each subclass calls it first and then adds its own names,
// which have to match the strings its Start and Update use.
void BadEndCamera::Lookups(engine::LookupBinder& l) const {
    DeclareGameOverPanel(l);
    l.Sound("sound/deadman");
}

void chapter1granny1::Lookups(engine::LookupBinder& l) const {
    BadEndCamera::Lookups(l);
    l.Object("LookCamera1").Sound("sound/kickSound").Sound("soundHuman/SoundGrannyLaught2");
}

void chapter1grandpa1::Lookups(engine::LookupBinder& l) const {
    BadEndCamera::Lookups(l);
    l.Object("LookCamera2").Sound("soundHuman/SoundGrannyLaught1").Sound("sound/SoundDropMe");
    l.Sound("soundHuman/SoundSvist").Sound("soundHuman/SoundDogs");
}

}  // namespace game
