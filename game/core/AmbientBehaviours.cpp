#include "game/core/AmbientBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"

namespace game {

OLDHOUSE_REGISTER(soundbg)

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
    if (now - TimerLeft <= 30.f) return;
    TimerLeft = now;
    const bool first = random().Range(0, 2) == 0;
    const char* path = nullptr;
    if (NChapter == 2) path = first ? "Sound/SoundLes1" : "Sound/SoundLes2";
    else if (NChapter == 1) path = first ? "Sound/SoundSkrip1" : "Sound/SoundSkrip2";
    if (path) Instantiate(path, other.transform().position(), engine::IdentityQuat());
}

}  // namespace game
