#include "game/enemies/ModelsSounds.h"

#include "engine/core/TypeRegistration.h"
#include "game/core/DetectTextureForSounds.h"

#include <algorithm>

namespace game {

OLDHOUSE_REGISTER(ModelsSounds)

void ModelsSounds::Awake() {
    if (auto* detector = DetectTextureForSounds::instance.Get()) detector->modelsSounds.emplace_back(this);
}

void ModelsSounds::OnDestroy() {
    if (auto* detector = DetectTextureForSounds::instance.Get())
        std::erase_if(detector->modelsSounds,
                      [this](const engine::Ref<ModelsSounds>& s) { return !s || s.Get() == this; });
}

}  // namespace game
