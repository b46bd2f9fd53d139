#pragma once
// The Nightmare-mode grandmother; she answers the Nightmare noises only.
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

class HumanMaNightmare : public engine::Behaviour {
    OLDHOUSE_TYPE(HumanMaNightmare)
public:
    static inline glm::vec3 PositionGo{0.f};
};

}  // namespace game
