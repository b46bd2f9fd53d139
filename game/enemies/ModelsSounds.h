#pragma once
// The footstep sound source of a walking character. The ground detector keeps
// nameTexture up to date for every source that exists while it does; each
// _Steps() (bound to the footfalls of the character's walk) plays one of six
// steps for that ground, grass or anything harder.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class ModelsSounds : public engine::Behaviour {
    OLDHOUSE_TYPE(ModelsSounds)
public:
    static constexpr int kStepClips = 6;
    static constexpr float kHeardWithin = 20.f;  // from the player, while the player's listener is on

    std::string nameTexture;  // the name of the ground under the character
    bool _ChangeVolume = false;
    float _Volume = 1.f;
    int n = 0;  // the last step sound drawn
    void Fields(engine::FieldBinder& f) override {
        f("nameTexture", nameTexture)("_ChangeVolume", _ChangeVolume)("_Volume", _Volume)("n", n);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void OnDestroy() override;

    // One footstep.
    void _Steps();
};

}  // namespace game
