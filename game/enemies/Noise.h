#pragma once
// Noise: what sends an adult somewhere. Breakables and the firecracker write a
// point into an adversary's shared walk target (or the grandfather's command),
// and the adversary walks there on its next tick. One place for every noise
// source, so they all call the same adults the same way.
#include "engine/core/Math.h"

namespace game::noise {

void ToGrandmother(const engine::Vec3& at);
void ToNightmareGrandmother(const engine::Vec3& at);
void ToSonGrandfather(const engine::Vec3& at);
void ToGrandfather(const engine::Vec3& at);
// A blast: the grandmother and the grandfather both come.
void ToBothAdults(const engine::Vec3& at);

}  // namespace game::noise
