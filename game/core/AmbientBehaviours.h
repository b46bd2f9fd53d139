#pragma once
// The house's atmosphere: a light that keeps failing, and a scare sound now
// and then when the player walks into certain places.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// Every 8 s the light on its object fades from grey to black in a second,
// stays dark and comes back to grey in the cycle's last second.
class LightChange : public engine::Behaviour {
    OLDHOUSE_TYPE(LightChange)
public:
    engine::Color lerpedColor{1.f};
    void Fields(engine::FieldBinder& f) override { f("lerpedColor", lerpedColor); }
    void Update() override;
};

// A trigger volume that plays a forest (chapter 2) or creak (chapter 1) sound
// where the player is, at most once every 30 seconds and never in a scene's
// first 30 seconds.
class soundbg : public engine::Behaviour {
    OLDHOUSE_TYPE(soundbg)
public:
    int NChapter = 0;
    float TimerLeft = 0.f;
    void Fields(engine::FieldBinder& f) override { f("NChapter", NChapter)("TimerLeft", TimerLeft); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
