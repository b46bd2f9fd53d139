#pragma once
// The house's atmosphere: a light that keeps failing, and a scare sound now
// and then when the player walks into certain places.
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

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

// Background figures: starts a looping clip at a random point of its pass, at
// creation and whenever the object comes back, so figures side by side do not
// move in step.
class HumanRandomAnim : public engine::Behaviour {
    OLDHOUSE_TYPE(HumanRandomAnim)
public:
    engine::Ref<engine::AnimationPlayer> _Anim;  // the figure's clip player
    std::string _AnimName;                       // the clip to loop
    void Fields(engine::FieldBinder& f) override { f("_Anim", _Anim)("_AnimName", _AnimName); }
    void OnEnable() override;
};

// Marks a monster's footfall sources in the templates; it does nothing.
class MonsterSteps : public engine::Behaviour {
    OLDHOUSE_TYPE(MonsterSteps)
};

}  // namespace game
