/*
 * Holds the shared tools of the cut-scenes: a phase-by-phase pan, helpers that find, show and fade
 * things and put up with missing ones, and the shot that joins a walker, a camera and a look
 * point. A subclass calls Begin once from Start; after that Update moves the look point, calls the
 * hooks and aims the camera.
 */
#include "game/chapters/final/FinaleKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lookups.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game::finale {

bool PanTimeline::Advance(engine::Transform& look, float dt) {
    if (done()) return false;
    const Pan& pan = pans_[static_cast<size_t>(phase_)];
    // The whole frame is applied even when it runs past the phase's end, and the excess time is
    // dropped. A 1.5 second phase at 0.4 seconds a frame therefore moves for 1.6.
    look.SetPosition(look.position() + pan.velocity * dt);
    phaseTime_ += dt;
    if (phaseTime_ < pan.seconds) return false;
    phaseTime_ = 0.f;
    ++phase_;
    return true;
}

engine::ObjectRef FindHidden(const engine::Behaviour& self, const char* name) {
    engine::GameObject* go = self.Find(name);
    if (go) go->SetActive(false);
    return go;
}

void Show(const engine::ObjectRef& object) {
    if (engine::GameObject* go = object.Get()) go->SetActive(true);
}

void SetTextOf(engine::GameObject* object, const std::string& text) {
    if (engine::Text* t = object ? object->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

engine::Ref<engine::AudioSource> FindSound(const engine::Behaviour& self, const char* name) {
    engine::GameObject* go = self.Find(name);
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

void FadeOut(const engine::Ref<engine::AudioSource>& source, float perSecond, float dt) {
    // The clamp matters on the last step: 0.05 less 0.1 gives 0, not a negative volume.
    if (engine::AudioSource* s = source.Get(); s && s->volume > 0.f) s->volume = std::max(0.f, s->volume - perSecond * dt);
}

// ---------------------------------------------------------------- WalkingShot

bool WalkingShot::Begin(bool plays) {
    if (!plays) {
        // The handles stay empty on this path, so an Update that still came would return at once.
        DeactivateAndDestroy(&gameObject());
        return false;
    }
    camera_ = Find(shot_.camera);
    look_ = Find(shot_.look);
    auto* walker = gameObject().GetComponentInChildren<engine::NavMeshAgent>();
    // Without a walker or a target nobody walks, but the camera still plays its pans.
    if (engine::GameObject* to = Find(shot_.walkTo); walker && to) walker->SetDestination(to->transform().position());
    return true;
}

void WalkingShot::Update() {
    engine::GameObject* look = look_.Get();
    if (!look) return;
    if (pan_.Advance(look->transform(), time().deltaTime)) PhaseEnded(pan_.phase());
    if (pan_.done()) AfterPans(*look);
    // Aiming comes last, so the camera follows where the pan and the hooks left the look point in
    // this frame. When the last phase ends, PhaseEnded and AfterPans both run before it.
    if (engine::GameObject* camera = camera_.Get()) camera->transform().LookAt(look->transform().position());
}

void WalkingShot::DeclareShot(engine::LookupBinder& l) const {
    l.Object(shot_.walkTo).Object(shot_.camera).Object(shot_.look);
}

}  // namespace game::finale
