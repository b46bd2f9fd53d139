#pragma once
// Hiding in the rainbow chapter, and what gives the player away: the HUD's
// hide button puts a box over the player (and takes it off again) while no
// adult is watching; the trap balls lying about burst when walked into, slow
// the player and call the adults, and catch a boy who runs into one.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

// On the HUD's hide button. On the desktop the hide key (T) presses it too.
class RainBowGame_Hide : public engine::Behaviour {
    OLDHOUSE_TYPE(RainBowGame_Hide)
public:
    static constexpr float kButtonDelay = 2.f;
    static constexpr float kBelowStanding = 1.f;   // the box sits on the floor under the player
    static constexpr float kBelowCrouching = 0.4f;

    engine::Ref<engine::Image> _ImgButton;
    engine::ObjectRef _BoxHide;
    engine::ObjectRef _Player;
    int _State = 0;  // 0 visible, 1 under the box

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    // The button: hides or unhides, unless an adult has the player in sight.
    void _Click();
    // Toggles the box.
    void _Hide();
};

// A trap ball. Walked into, it bursts: the player bleeds on the HUD, is slowed
// for 6 s, and the adults come to where it burst; a boy running into it stays
// hidden 4 s. Either way it is back 20 s later.
class RainBowGame_Shari : public engine::Behaviour {
    OLDHOUSE_TYPE(RainBowGame_Shari)
public:
    static constexpr float kTrapTime = 6.f;     // the player's slowed seconds
    static constexpr float kBoyHides = 4.f;
    static constexpr float kBackAfter = 20.f;

    engine::ObjectRef _Player;
    int _State = 0;  // 1 while burst

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Burst();
    engine::Routine ComeBack();
};

}  // namespace game
