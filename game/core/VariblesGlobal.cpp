#include "game/core/VariblesGlobal.h"

namespace game {

void VariblesGlobal::ResetToInitial() {
#define VARIBLES_GLOBAL_RESET(type, name, initial) name = type(initial);
    VARIBLES_GLOBAL_FIELDS(VARIBLES_GLOBAL_RESET)
#undef VARIBLES_GLOBAL_RESET
}

void VariblesGlobal::Fields(engine::FieldBinder& f) {
#define VARIBLES_GLOBAL_BIND(type, name, initial) (#name, name)
    f VARIBLES_GLOBAL_FIELDS(VARIBLES_GLOBAL_BIND);
#undef VARIBLES_GLOBAL_BIND
}

}  // namespace game
