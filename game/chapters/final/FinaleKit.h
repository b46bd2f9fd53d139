#pragma once
// What the finales' cut-scenes have in common: a camera held on a look point
// that pans phase by phase while someone walks to a point, panels hidden at
// the start and shown on cue, and sounds dying away at the end.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <span>
#include <string>

namespace engine {
class AudioSource;
class LookupBinder;
}  // namespace engine

namespace game::finale {

// One phase of a look point's pan: how long it lasts and how far it moves per
// second (a zero velocity holds the shot).
struct Pan {
    float seconds;
    engine::Vec3 velocity;
};

// Plays its pans in order on a look point, then stands still.
class PanTimeline {
public:
    explicit PanTimeline(std::span<const Pan> pans) : pans_(pans) {}
    // Moves the point by this frame's share of the current phase; true on the
    // frame a phase ends, when phase() is already the next one.
    bool Advance(engine::Transform& look, float dt);
    int phase() const { return phase_; }
    bool done() const { return phase_ >= static_cast<int>(pans_.size()); }

private:
    std::span<const Pan> pans_;
    int phase_ = 0;
    float phaseTime_ = 0.f;
};

// The named object, hidden; lookups see active objects only, so the handle is
// what shows it again.
engine::ObjectRef FindHidden(const engine::Behaviour& self, const char* name);
void Show(const engine::ObjectRef& object);
void SetTextOf(engine::GameObject* object, const std::string& text);
// The audio source on the named object, if both are there.
engine::Ref<engine::AudioSource> FindSound(const engine::Behaviour& self, const char* name);
// Turns a source down by perSecond × dt, never below silence.
void FadeOut(const engine::Ref<engine::AudioSource>& source, float perSecond, float dt);

// An ending told by one shot: the first walker under the behaviour's object
// walks to a point while a camera watches a look point pan. Each ending plays
// only after its own way out; otherwise it removes itself with everything
// under it, so the other ending has the scene to itself.
class WalkingShot : public engine::Behaviour {
public:
    void Update() override;

protected:
    struct Shot {
        const char* walkTo;
        const char* camera;
        const char* look;
        std::span<const Pan> pans;
    };
    explicit WalkingShot(const Shot& shot) : shot_(shot), pan_(shot.pans) {}

    // False (and the ending on its way out) unless `plays`.
    bool Begin(bool plays);
    void DeclareShot(engine::LookupBinder& l) const;
    // The frame phase `next - 1` ended, after the look point moved.
    virtual void PhaseEnded(int next) {}
    // Every frame once the pans are over, before the camera looks.
    virtual void AfterPans(engine::GameObject& look) {}

private:
    Shot shot_;
    PanTimeline pan_;
    engine::ObjectRef camera_, look_;
};

}  // namespace game::finale
