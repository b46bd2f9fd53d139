#pragma once
// Noise: what sends an adult somewhere. Breakables and the firecracker write a
// point into an adversary's shared walk target (or the grandfather's command),
// and the adversary walks there on its next tick. One place for every noise
// source, so they all call the same adults the same way.
#include "engine/core/Math.h"

#include <glm/vec3.hpp>

namespace game {

// The shared fields of the adults that are not in the house yet. Their own
// classes take these over, under the same names, when they arrive.
struct HumanPaCommand {
    static inline int State2 = 0;  // 3: walk to _PositionGo2 if it can be reached
    static inline glm::vec3 _PositionGo2{0.f};
};

namespace noise {

void ToGrandmother(const engine::Vec3& at);
void ToNightmareGrandmother(const engine::Vec3& at);
void ToSonGrandfather(const engine::Vec3& at);
void ToGrandfather(const engine::Vec3& at);
// A blast: the grandmother and the grandfather both come.
void ToBothAdults(const engine::Vec3& at);

// Back to the values the process starts with.
void Reset();

}  // namespace noise
}  // namespace game
