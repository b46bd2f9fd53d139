#pragma once
// The house's atmosphere: a scare sound now and then when the player walks
// into certain places.
#include "engine/core/Behaviour.h"

namespace game {

// A trigger volume that plays a forest (chapter 2) or creak (chapter 1) sound
// where the player is, at most once every 30 seconds and never in a scene's
// first 30 seconds.
class soundbg : public engine::Behaviour {
    OLDHOUSE_TYPE(soundbg)
public:
    int NChapter = 0;
    float TimerLeft = 0.f;
    void Fields(engine::FieldBinder& f) override { f("NChapter", NChapter)("TimerLeft", TimerLeft); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
