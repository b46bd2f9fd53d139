#include "game/core/VariblesGlobal.h"

namespace game {

void VariblesGlobal::ResetToInitial() {
#define VARIBLES_GLOBAL_RESET(scope, type, name, initial) name = type(initial);
    VARIBLES_GLOBAL_FIELDS(VARIBLES_GLOBAL_RESET)
#undef VARIBLES_GLOBAL_RESET
}

// The scope selects one of two expansions: a reset for Run fields, nothing for Process ones.
#define VARIBLES_GLOBAL_RESET_Run(type, name, initial) name = type(initial);
#define VARIBLES_GLOBAL_RESET_Process(type, name, initial)
#define VARIBLES_GLOBAL_RESET_RUN(scope, type, name, initial) VARIBLES_GLOBAL_RESET_##scope(type, name, initial)
void VariblesGlobal::ResetRun() { VARIBLES_GLOBAL_FIELDS(VARIBLES_GLOBAL_RESET_RUN) }
#undef VARIBLES_GLOBAL_RESET_RUN
#undef VARIBLES_GLOBAL_RESET_Process
#undef VARIBLES_GLOBAL_RESET_Run

void VariblesGlobal::Fields(engine::FieldBinder& f) {
#define VARIBLES_GLOBAL_BIND(scope, type, name, initial) (#name, name)
    f VARIBLES_GLOBAL_FIELDS(VARIBLES_GLOBAL_BIND);
#undef VARIBLES_GLOBAL_BIND
}

}  // namespace game
