#pragma once
// The ground detector: one character per frame, in turn, learns the name of
// what it stands on, so its footsteps can sound like grass or concrete.
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace game {

class ModelsSounds;

class DetectTextureForSounds : public engine::Behaviour {
    OLDHOUSE_TYPE(DetectTextureForSounds)
public:
    static engine::Ref<DetectTextureForSounds> instance;
    std::vector<engine::Ref<ModelsSounds>> modelsSounds;  // filled by the characters as they come and go
    int currentModelIndex = 0;
    uint32_t layerMask = 0;

    // Published before any character's Awake, so each can sign in.
    static constexpr int kExecutionOrder = -500;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
