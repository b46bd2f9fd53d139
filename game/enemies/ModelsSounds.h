#pragma once
// The footstep sound source of a walking character. The ground detector keeps
// nameTexture up to date for every source that exists while it does.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class ModelsSounds : public engine::Behaviour {
    OLDHOUSE_TYPE(ModelsSounds)
public:
    std::string nameTexture;  // the name of the ground under the character
    bool _ChangeVolume = false;
    float _Volume = 1.f;
    int n = 0;  // the last step sound drawn
    void Fields(engine::FieldBinder& f) override {
        f("nameTexture", nameTexture)("_ChangeVolume", _ChangeVolume)("_Volume", _Volume)("n", n);
    }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
