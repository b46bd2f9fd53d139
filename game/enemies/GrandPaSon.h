#pragma once
// The chapter 3 grandfather's shared statics, which others write before he
// exists as a behaviour: the laser alarm and the street cameras send him after
// the player through State2 (1: chase).
namespace game {

struct GrandPaSon {
    static inline int State2 = 0;
    static inline bool CameraPosition = false;  // true while he sits at the monitors
};

}  // namespace game
