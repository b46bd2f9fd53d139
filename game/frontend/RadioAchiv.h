#pragma once
// The radio in the house: clicked within reach it switches on or off, and the
// first time it is switched on this run it earns the radio achievement.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ClickRule.h"

namespace engine {
class AudioSource;
}

namespace game {

class RadioAchiv : public engine::Behaviour {
    OLDHOUSE_TYPE(RadioAchiv)
public:
    static constexpr float kReach = 3.f;
    engine::ObjectRef Player;  // the player's body "FPSController"
    float clickTime = click::kNeverPressed;
    engine::Ref<engine::AudioSource> AudioSource1;  // the radio's own sound
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;

    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    // On when it was silent, silent when it was on.
    void Switch();
};

}  // namespace game
