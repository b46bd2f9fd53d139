#pragma once
// What the son chapter's grandfather and the New Year one do alike on top of
// the grandparents' shared senses and capture: a bullet never turns them into
// a body, it lays them down where they stand for a while (long for a pistol,
// shorter after five SMG hits); they laugh their own laugh after the kick, step
// every 2.5 m and are heard only while they walk, count a catch's death
// themselves and end a hard-mode run in the second bad end. Both start from
// the post "PosGrandPaSon".
#include "game/enemies/GrandparentBase.h"

namespace game {

struct SonGrandfatherTraits {
    float smgDownTime;      // lying down after the fifth SMG hit
    float otherDownTime;    // after any other bullet
    bool laughsEveryKick;   // false: one kick in two
    CatcherTraits catcher;
};

class SonGrandfatherBase : public GrandparentBase {
public:
    static constexpr float kStepDistance = 2.5f;
    static constexpr int kSmgHitsToFall = 5;

    // What every son grandfather's catch shares; each class adds its own differences.
    static constexpr CatcherTraits kCatcher{.clearsDie = true,
                                            .deathThroughEvent = false,
                                            .smgHitsToFall = kSmgHitsToFall,
                                            .stepDistance = kStepDistance,
                                            .badEndNumber = 1,
                                            .stepsOnlyWhileWalking = true};

    float TimerDie = 0.f;

    void Lookups(engine::LookupBinder& l) const override;

protected:
    SonGrandfatherBase(const SonGrandfatherTraits& traits, const CatcherParts& parts);

    // State kDown: he lies where he fell until TimerDie runs out, then stands (State 0).
    void LieDown();
    engine::Vec3 PostPosition() const;
    void KnockedDown(bool bySmg) override;
    void Laugh() override;

private:
    const SonGrandfatherTraits& traits_;
};

}  // namespace game
