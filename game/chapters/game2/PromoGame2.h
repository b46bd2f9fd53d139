#pragma once
// Chapter 2's opening: the camera flies east along the river towards the
// house, slows over the water and tilts up to the sky as the chapter title
// comes up. The grandparents and the dog stand still (PauseGame) until a second
// before the end, so they are already about when the player gets the view.
// Space (the skip button, PanelPromoSkip) ends it at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class PromoGame2 : public engine::Behaviour {
    OLDHOUSE_TYPE(PromoGame2)
public:
    static constexpr float kRise = 3.f;          // above where the scene puts it
    static constexpr float kLowest = 2.8f;       // the first phase dips down to here
    static constexpr float kReleaseBefore = 1.f; // the adversaries go this long before the end
    // The three phases, in seconds.
    static constexpr float kDive = 4.f, kSlowDown = 6.f, kLookUp = 7.f;

    engine::ObjectRef Player;
    engine::ObjectRef PromoSphere;  // what the camera looks at
    float Ypos = 0.f, Xpos = 0.f, Zpos = 0.f;  // the camera's position
    float YYpos = 0.f;                         // the look target's height
    float Yrot = 90.f;
    float SpeedX = 5.f;                        // metres per second along x
    float TimeLeft1 = kDive;      // the dive towards the water
    float TimeLeft2 = kSlowDown;  // slowing down, drifting north, rising a little
    float TimerLeft3 = kLookUp;   // looking up while backing south
    int State1 = 0, State2 = 0, State3 = 0;  // 1 once that phase is over

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    static constexpr float Length() { return kDive + kSlowDown + kLookUp; }

private:
    void Fly(float dt);
    void FadeAudio(float dt);
    // The title, the HUD back, and the camera gone.
    void End();
};

}  // namespace game
