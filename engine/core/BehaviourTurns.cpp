#include "engine/core/BehaviourTurns.h"

namespace engine {

namespace {
uint64_t g_turns = 0;  // only ever grows, so it needs no reset between runs
}  // namespace

uint64_t BehaviourTurns() { return g_turns; }
void NoteBehaviourTurn() { ++g_turns; }

}  // namespace engine
