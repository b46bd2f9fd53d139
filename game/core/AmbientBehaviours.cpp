/*
 * Runs a scene's ambience from independent behaviours that share no state. A figure starts its
 * looping clip at a random offset whenever it is enabled, a light is recoloured every frame from
 * the running time, and a trigger volume spawns a sound object where the player enters, held back
 * by a time stamp. The sound paths declared in Lookups must match those the trigger handler
 * instantiates.
 */
#include "game/core/AmbientBehaviours.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Light.h"

#include <cmath>

namespace game {

OLDHOUSE_REGISTER(LightChange)
OLDHOUSE_REGISTER(soundbg)
OLDHOUSE_REGISTER(HumanRandomAnim)
OLDHOUSE_REGISTER(MonsterSteps)

// OnEnable runs at creation too, once the fields are set.
void HumanRandomAnim::OnEnable() {
    engine::AnimationPlayer* player = _Anim.Get();
    if (!player || _AnimName.empty()) return;
    player->loop = true;
    player->Play(_AnimName);
    // After Play, because the offset is a fraction of the current clip's length: a draw of 0.25 on
    // a 4 s clip skips 1 s ahead.
    if (const engine::AnimationClip* clip = player->clipData())
        player->Advance(random().Range(0.f, 1.f) * clip->length);
}

void LightChange::Update() {
    // A triangle wave over the running time: up from 0 to 4 in 4 s, down again in the next 4.
    const double phase = std::fmod(time().time, 8.0);
    const float wave = static_cast<float>(phase <= 4.0 ? phase : 8.0 - phase);
    // Clamping cuts the top off the wave: at 0.5 s t is 0.5 and the grey 0.25, from 1 s to 7 s t
    // stays 1 and the light black, and at 7.5 s the grey is 0.25 again.
    const float t = engine::Clamp01(wave);
    const float grey = 0.5f - 0.5f * t;
    lerpedColor = engine::Color(grey, grey, grey, 1.f);
    if (auto* light = gameObject().GetComponent<engine::Light>()) light->color = lerpedColor;
}

void soundbg::Start() {
    TimerLeft = static_cast<float>(time().time);
    // Off and on again: a player already standing inside counts as entering.
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
}

void soundbg::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    const float now = static_cast<float>(time().time);
    // The stamp moves only past this check, so an early entry does not prolong the wait: after a
    // sound at 40 s, an entry at 65 s is ignored and one at 71 s plays.
    if (now - TimerLeft <= 30.f) return;
    TimerLeft = now;
    // The upper bound is exclusive, so the draw is 0 or 1.
    const bool first = random().Range(0, 2) == 0;
    const char* path = nullptr;
    if (NChapter == 2) path = first ? "Sound/SoundLes1" : "Sound/SoundLes2";
    else if (NChapter == 1) path = first ? "Sound/SoundSkrip1" : "Sound/SoundSkrip2";
    if (path) Instantiate(path, other.transform().position(), engine::IdentityQuat());
}

void soundbg::Lookups(engine::LookupBinder& l) const {
    if (NChapter == 2) l.Sound("Sound/SoundLes1").Sound("Sound/SoundLes2");
    else if (NChapter == 1) l.Sound("Sound/SoundSkrip1").Sound("Sound/SoundSkrip2");
}

}  // namespace game
