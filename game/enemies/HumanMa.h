#pragma once
// The classic grandmother. Noise sources all over the house call her by
// writing her shared walk target; the rest of her lives in HumanMa.cpp.
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

class HumanMa : public engine::Behaviour {
    OLDHOUSE_TYPE(HumanMa)
public:
    // Shared by every grandmother of the scene and kept across scene changes.
    static inline glm::vec3 PositionGo{0.f};
};

}  // namespace game
