#pragma once
// Counts the turns behaviour code gets (a tick, a start, a routine step, a
// contact or pointer callback). Between two equal counts no behaviour ran, so
// nothing a behaviour writes straight into a component (a collider's size) can
// have changed: the physics checks shape fields once per turn that queries,
// instead of once per ray.
#include <cstdint>

namespace engine {

uint64_t BehaviourTurns();
void NoteBehaviourTurn();

}  // namespace engine
