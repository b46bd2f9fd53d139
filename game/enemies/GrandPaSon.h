#pragma once
// The chapter 3 grandfather's shared statics, which others write before he
// exists as a behaviour: the laser alarm and the street cameras send him after
// the player through State2 (1: chase); noises send him to PositionGo.
#include "engine/core/Math.h"

namespace game {

struct GrandPaSon {
    static inline int State2 = 0;
    static inline bool CameraPosition = false;  // true while he sits at the monitors
    static inline engine::Vec3 PositionGo{0.f};
};

}  // namespace game
