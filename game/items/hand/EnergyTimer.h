#pragma once
// The energy drink's effect: while its time runs down the player walks faster.
#include "game/core/VariblesGlobal.h"

namespace game::hand {

inline void RunEnergyTimer(float deltaTime) {
    if (VariblesGlobal::BankaEnergyTime > 0.f) {
        VariblesGlobal::BankaEnergyTime -= deltaTime;
        VariblesGlobal::EnergySpeed = 2.f;
    } else {
        VariblesGlobal::EnergySpeed = 0.f;
    }
}

}  // namespace game::hand
