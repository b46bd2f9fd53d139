#include "game/chapters/game3/Game3Intro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Catching.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemBase.h"
#include "game/player/badend/BadEndCast.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace game {

OLDHOUSE_REGISTER(Game3Intro)

namespace {

using VG = VariblesGlobal;

struct Phase {
    float seconds;
    engine::Vec3 lookPerSecond{0.f};  // the look point's drift while the phase runs
    float lookRisePerFrame = 0.f;     // the whip-pan's small climb, frame by frame
    float musicPerSecond = 0.f;       // the intro music's fade
};

// Phase by phase: the look point climbs over the yard, sweeps across it and
// back to the gate while the music fades; the shout; the whip round to the
// grandfather; his blow; the fallen view with the title; the end.
constexpr std::array<Phase, Game3Intro::kLastPhase + 1> kPhases{{
    {1.f},
    {2.f, {0.f, 2.2f, 6.5f}},
    {2.f},
    {2.f, {-4.f, 0.f, -14.f}},
    {2.f},
    {2.f, {-6.f, -2.4f, 8.f}, 0.f, -0.5f},
    {0.4f},
    {1.f, {80.f, 0.f, 0.f}, 0.01f},
    {0.5f},
    {4.f},
    {5.f},
    {0.f},
}};

constexpr const char* kLookedUp[] = {"SphereLookIntro", "CameraPromo", "Zabor1", "Zabor2"};

void Remove(const engine::Behaviour& self, const char* name) {
    if (engine::GameObject* go = self.Find(name)) self.DeactivateAndDestroy(go);
}

}  // namespace

float Game3Intro::PhaseSeconds(int phase) {
    return phase >= 0 && phase <= kLastPhase ? kPhases[static_cast<size_t>(phase)].seconds : 0.f;
}

void Game3Intro::Fields(engine::FieldBinder& f) {
    f("SphereLookIntro", SphereLookIntro)("CameraPromo", CameraPromo)("Zabor1", Zabor1)("Zabor2", Zabor2);
    f("Timer1", Timer1)("State1", State1);
}

void Game3Intro::Lookups(engine::LookupBinder& l) const {
    for (const char* name : kLookedUp) l.Object(name);
    l.Object("CopCar").Object("CubeSvet1").Object("CubeSvet2").Object("Canvas");
    l.Optional().Object("PanelBlock");
    l.Sound("Sound/SoundHey").Sound("sound/kickSound").Template("UI/Chapter3");
}

void Game3Intro::Start() {
    SphereLookIntro = Find("SphereLookIntro");
    CameraPromo = Find("CameraPromo");
    Zabor1 = Find("Zabor1");
    Zabor2 = Find("Zabor2");
    if (const engine::GameObject* car = Find("CopCar"))
        if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent->SetDestination(car->transform().position());
    SetAnimate("idle");
    SlideGate(-kGateSlide);
    gateOpen_ = true;
    VG::PauseGame = true;
}

void Game3Intro::Update() {
    if (VG::_SkipPromo == 1) {
        Skip();
        return;
    }
    const float dt = time().deltaTime;
    Timer1 -= dt;
    Drift(dt);
    if (Timer1 <= 0.f && State1 < kLastPhase) {
        ++State1;
        // What the last frame overshot counts towards the next phase, so the
        // phases keep their times however the frames fall.
        Timer1 += PhaseSeconds(State1);
        Enter(State1);
    }
    if (State1 > 7) return;
    engine::GameObject* camera = CameraPromo.Get();
    const engine::GameObject* look = SphereLookIntro.Get();
    if (camera && look) camera->transform().LookAt(look->transform().position());
}

void Game3Intro::Drift(float dt) {
    const Phase& phase = kPhases[static_cast<size_t>(State1)];
    if (engine::GameObject* look = SphereLookIntro.Get()) {
        const engine::Vec3 at = look->transform().position();
        look->transform().SetPosition(at + phase.lookPerSecond * dt + engine::Vec3(0.f, phase.lookRisePerFrame, 0.f));
    }
    if (phase.musicPerSecond == 0.f) return;
    if (engine::GameObject* camera = CameraPromo.Get())
        if (auto* music = camera->GetComponent<engine::AudioSource>())
            music->volume = std::max(0.f, music->volume + phase.musicPerSecond * dt);
}

void Game3Intro::Enter(int phase) {
    switch (phase) {
        case 3: Remove(*this, "CubeSvet1"); break;
        case 5: Remove(*this, "CubeSvet2"); break;
        case 6: Instantiate("Sound/SoundHey", transform().position(), transform().rotation()); break;
        case 7: TeleporteT(transform().position()); break;
        case 8: SetAnimate("attack"); break;
        case 9:
            Instantiate("sound/kickSound", transform().position(), transform().rotation());
            if (engine::GameObject* camera = CameraPromo.Get()) {
                engine::Rigidbody& body = item::GiveBody(*camera);
                body.isKinematic = false;
                body.AddForce(camera->transform().right() * kKickForce);
            }
            break;
        case 10:
            if (engine::GameObject* title = Instantiate("UI/Chapter3", Find("Canvas"))) title->SetName("Chapter3");
            SlideGate(kGateSlide);
            gateOpen_ = false;
            VG::PauseGame = false;
            break;
        case kLastPhase: Finish(); break;
        default: break;
    }
}

void Game3Intro::SlideGate(float z) {
    for (const engine::ObjectRef* half : {&Zabor1, &Zabor2}) {
        if (engine::GameObject* go = half->Get())
            go->transform().SetPosition(go->transform().position() + engine::Vec3(0.f, 0.f, half == &Zabor1 ? z : -z));
    }
}

void Game3Intro::Skip() {
    if (gateOpen_) SlideGate(kGateSlide);
    gateOpen_ = false;
    VG::PauseGame = false;
    Finish();
}

void Game3Intro::Finish() {
    // Over, as if skipped: the skip button and whatever else waits for that go too.
    VG::_SkipPromo = 1;
    Remove(*this, "PanelBlock");
    Remove(*this, "Chapter3");
    // The fallen intro camera would keep drawing over the player's own.
    if (engine::GameObject* camera = CameraPromo.Get()) DeactivateAndDestroy(camera);
    Destroy(this);
}

void Game3Intro::SetAnimate(std::string_view name) { game::SetAnimate(gameObject(), AnimT2, name); }

void Game3Intro::TeleporteT(const engine::Vec3& to) { catching::Teleport(gameObject(), to); }

}  // namespace game
