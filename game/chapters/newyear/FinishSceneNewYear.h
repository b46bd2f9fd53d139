#pragma once
// The New Year's results, in both endings ("newyearfinal", "newyearfinal2"):
// the drive away under the fireworks. Halfway through the 40 s the theme comes
// in over the bells and bangs, which fade; at the end the buttons come up.
#include "engine/core/Object.h"
#include "game/results/WinPanels.h"

namespace engine {
class AudioSource;
}

namespace game {

class FinishSceneNewYear : public FinishPanel {
    OLDHOUSE_TYPE(FinishSceneNewYear)
public:
    static constexpr float kLength = 40.f;
    static constexpr float kThemeAt = 20.f;   // seconds left when the theme comes in
    static constexpr float kFade = 0.3f;      // per second, the other two from then on

    float TimerLeft = kLength;
    engine::ObjectRef Panel2, SoundNewYear, SoundBoom, SoundTheme;
    int State = 0;   // 1 once the theme came in
    int State2 = 0;  // 1 once the buttons are up

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> bells_, booms_;
};

}  // namespace game
