/*
 * Plays a timed sequence from a camera rig and starts a character running when he is shown. Start
 * collects handles and hides what is to appear later; Update counts Timer1 down and moves through
 * the stages one at a time. Speed is shared by the rig and the flying pieces, so a stage that
 * changes it changes both.
 */
#include "game/chapters/final/Finale3.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lookups.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/chapters/final/FinaleKit.h"

#include <iterator>

namespace game {

OLDHOUSE_REGISTER(Game3Finish1)
OLDHOUSE_REGISTER(Game3Finish1Son)

namespace {

constexpr const char* kExplosion = "23StylizedExplosion11";
constexpr const char* kBlastSound = "Sound/SoundExplosionCar";
constexpr const char* kRunTo = "CubeZaborDom1";

void Move(engine::GameObject* go, const engine::Vec3& delta) {
    // A piece missing from the scene is skipped, and the rest of the sequence plays on.
    if (go) go->transform().SetPosition(go->transform().position() + delta);
}

void Turn(engine::GameObject* go, const engine::Vec3& degrees) {
    if (go) go->transform().Rotate(degrees);
}

}  // namespace

// ---------------------------------------------------------------- Game3Finish1

void Game3Finish1::Start() {
    // These must still be active when Start runs, because the lookup finds active objects only.
    // The handles kept here are what EnterNextStage later shows them by.
    explosion_ = finale::FindHidden(*this, kExplosion);
    crater_ = finale::FindHidden(*this, "Krator");
    title_ = finale::FindHidden(*this, "Game3Finish");
    panel2_ = finale::FindHidden(*this, "Game3FinishPanel2");
    son_ = finale::FindHidden(*this, "GrandPaSon");
    car_ = Find("CopCar1");
    gateLeft_ = Find("Zabor1");
    gateRight_ = Find("Zabor2");
    alarm_ = finale::FindSound(*this, "AlarmRingF");
}

void Game3Finish1::EnterNextStage() {
    ++stage_;
    // Adding instead of assigning carries the overshoot into the next stage: -0.02 on entering
    // stage 1 becomes 3.98. Stage 5 has no length of its own, so the check keeps the index within
    // the four entries.
    if (stage_ <= static_cast<int>(std::size(kStageSeconds))) Timer1 += kStageSeconds[stage_ - 1];
    switch (stage_) {
        case 1:
            finale::Show(explosion_);
            finale::Show(crater_);
            // Heard from the blast, or from here when the scene has no explosion to show.
            Instantiate(kBlastSound, (explosion_ ? *explosion_ : gameObject()).transform().position(),
                        engine::IdentityQuat());
            break;
        case 2:
            // The rig backs away at this speed too, since Update moves it by the same field.
            Speed = kThrowSpeed;
            Speed2 = kThrowSpin;
            finale::Show(son_);
            break;
        // Speed2 is left as it was, so the pieces keep their fast spin while their flight slows
        // down.
        case 3: Speed = kFallSpeed; break;
        case 4: finale::Show(title_); break;
        case 5: finale::Show(panel2_); break;
        default: break;
    }
}

// The car goes up and away from the gate, the two halves of the gate up and
// apart, all of them tumbling.
void Game3Finish1::Throw(float dt) {
    // With Speed2 at its default of 0, stage 1 turns by 8 degrees per second; from stage 2 on it
    // is 168.
    const float spin = (Speed2 + kSpinAlways) * dt;
    Move(car_.Get(), engine::Vec3(Speed, Speed, 2.f * Speed) * dt);
    Turn(car_.Get(), engine::Vec3(-spin, 0.f, -spin));
    Move(gateLeft_.Get(), engine::Vec3(0.f, Speed, 2.f * Speed) * dt);
    Move(gateRight_.Get(), engine::Vec3(0.f, Speed, -2.f * Speed) * dt);
    Turn(gateLeft_.Get(), engine::Vec3(0.f, 0.f, spin));
    Turn(gateRight_.Get(), engine::Vec3(0.f, 0.f, spin));
}

void Game3Finish1::Update() {
    const float dt = time().deltaTime;
    transform().SetPosition(transform().position() + engine::Vec3(-Speed * dt, 0.f, 0.f));
    if (stage_ < kLastStage) {
        Timer1 -= dt;
        if (Timer1 <= 0.f) EnterNextStage();
    }
    // A stage entered just above already counts here: its speed reaches the pieces in this frame
    // and the rig in the next.
    if (stage_ >= 1) Throw(dt);
    // From volume 1 this takes ten seconds, one more than stages 3 and 4 last together.
    if (stage_ >= 3) finale::FadeOut(alarm_, kAlarmFade, dt);
}

void Game3Finish1::Lookups(engine::LookupBinder& l) const {
    l.Object(kExplosion).Object("Krator").Object("Game3Finish").Object("Game3FinishPanel2").Object("GrandPaSon");
    l.Object("CopCar1").Object("Zabor1").Object("Zabor2").Object("AlarmRingF");
    l.Sound(kBlastSound);
}

// ---------------------------------------------------------------- Game3Finish1Son

void Game3Finish1Son::Update() {
    if (!runPending_) return;
    auto* agent = gameObject().GetComponentInChildren<engine::NavMeshAgent>();
    engine::GameObject* to = Find(kRunTo);
    // The run stays pending, and is tried again every frame, until the agent and the target are
    // both found and the agent accepts the destination.
    runPending_ = !(agent && to && agent->SetDestination(to->transform().position()));
}

void Game3Finish1Son::Lookups(engine::LookupBinder& l) const { l.Object(kRunTo); }

}  // namespace game
