/*
 * Flies the chapter 2 opening camera through three timed phases and then hands the view back.
 * Start copies the camera's position into fields, and from then on those fields are the source of
 * its position. Each update moves the camera first and adjusts height, speed and drift afterwards,
 * so a change shows on the next frame. The skip flag and the end of the last phase both lead to
 * End, which releases the pause, shows the title and removes the camera.
 */
#include "game/chapters/game2/PromoGame2.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"

#include <algorithm>

namespace game {

OLDHOUSE_REGISTER(PromoGame2)

namespace {
constexpr const char* kTitle = "Chapter2";
}

void PromoGame2::Fields(engine::FieldBinder& f) {
    f("Player", Player)("PromoSphere", PromoSphere)("Ypos", Ypos)("Xpos", Xpos)("Zpos", Zpos)("YYpos", YYpos)(
        "Yrot", Yrot)("SpeedX", SpeedX)("TimeLeft1", TimeLeft1)("TimeLeft2", TimeLeft2)("TimerLeft3", TimerLeft3)(
        "State1", State1)("State2", State2)("State3", State3);
}

void PromoGame2::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Object("PromoSphere").Object("Canvas").Template("UI/" + std::string(kTitle));
    l.Optional().Object("PanelBlock");
}

void PromoGame2::Start() {
    // The rise must come before the position is copied below, because Fly rebuilds the position
    // from those fields. A camera placed at height 2 starts at 5.
    transform().SetPosition(transform().position() + engine::Vec3(0.f, kRise, 0.f));
    Player = Find("FPSController");
    PromoSphere = Find("PromoSphere");
    const engine::Vec3 at = transform().position();
    Xpos = at.x;
    Ypos = at.y;
    Zpos = at.z;
    if (const engine::GameObject* sphere = PromoSphere.Get()) YYpos = sphere->transform().position().y;
    transform().SetEulerAngles(engine::Vec3(0.f, Yrot, 0.f));
    VariblesGlobal::PauseGame = true;
}

void PromoGame2::Update() {
    // The skip panel ended it; so does reaching the end.
    if (VariblesGlobal::_SkipPromo == 1) return End();
    const float dt = time().deltaTime;
    Fly(dt);
    if (State1 == 0) {
        // At 0.8 m/s the 4 s phase can descend about 3.2 m at most. The test precedes the
        // subtraction, so the height may finish a fraction of a frame's step under 2.8.
        if (Ypos > kLowest) Ypos -= 0.8f * dt;
        TimeLeft1 -= dt;
        if (TimeLeft1 <= 0.f) State1 = 1;
    } else if (State2 == 0) {
        // Slowing from 5 to about 1 at 0.9 per second takes some 4.4 s and drifts about 2 m along
        // z; the rest of the 6 s runs at that steady speed.
        if (SpeedX > 1.f) {
            SpeedX -= 0.9f * dt;
            Zpos += 0.45f * dt;
        }
        Ypos += 0.2f * dt;
        TimeLeft2 -= dt;
        if (TimeLeft2 <= 0.f) State2 = 1;
    } else if (State3 == 0) {
        // Over 7 s the look target climbs about 10.5 m while the camera backs off about 6.3 m,
        // which tilts the view upwards.
        YYpos += 1.5f * dt;
        Zpos -= 0.9f * dt;
        TimerLeft3 -= dt;
        if (TimerLeft3 <= kReleaseBefore) {
            FadeAudio(dt);
            VariblesGlobal::PauseGame = false;
        }
        if (TimerLeft3 <= 0.f) {
            State3 = 1;
            End();
        }
    }
}

// The target keeps its own x and z and takes its height from YYpos. It is moved before LookAt so
// that the camera aims at this frame's height.
void PromoGame2::Fly(float dt) {
    Xpos += SpeedX * dt;
    transform().SetPosition(engine::Vec3(Xpos, Ypos, Zpos));
    if (engine::GameObject* sphere = PromoSphere.Get()) {
        engine::Vec3 target = sphere->transform().position();
        target.y = YYpos;
        sphere->transform().SetPosition(target);
        transform().LookAt(target);
    }
}

// Volume falls by 1 per second, so full volume of 1 fades out in the final second; the clamp stops
// it going below zero.
void PromoGame2::FadeAudio(float dt) {
    if (auto* music = gameObject().GetComponent<engine::AudioSource>())
        music->volume = std::max(0.f, music->volume - dt);
}

void PromoGame2::End() {
    // Needed here as well as in the last phase, because a skip can arrive while the pause is still
    // on.
    VariblesGlobal::PauseGame = false;
    // The skip button goes with the promo, as chapter 1's does.
    VariblesGlobal::_SkipPromo = 1;
    if (engine::GameObject* title = Instantiate("UI/" + std::string(kTitle), Find("Canvas"))) title->SetName(kTitle);
    DeactivateAndDestroy(Find("PanelBlock"));
    DeactivateAndDestroy(&gameObject());
}

}  // namespace game
