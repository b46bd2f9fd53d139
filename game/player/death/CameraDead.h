#pragma once
// The falling death camera ("Objects/CameraDead"): created where the player's
// camera was, it is pushed backwards so the view topples, flashes white, and
// goes after 2 s. Every third one of a program run asks for an interstitial.
#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CameraDead : public engine::Behaviour {
    OLDHOUSE_TYPE(CameraDead)
public:
    static constexpr float kPush = 200.f;
    // Death cameras shown in this run, starting at 1 so the 3rd, 6th... get an ad.
    static inline int _TimeDead = 1;

    float _TimeLeft = 2.f;
    int _State = 0;  // 1 once the flash was made
    engine::Ref<engine::Rigidbody> _Rigidbody;
    void Fields(engine::FieldBinder& f) override { f("_TimeLeft", _TimeLeft)("_State", _State); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
};

}  // namespace game
