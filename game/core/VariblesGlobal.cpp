#include "game/core/VariblesGlobal.h"

#include "engine/data/Records.h"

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

// Dumps and state hashes of a run include the whole record.
[[maybe_unused]] static const bool registered = engine::RegisterRecord("VariblesGlobal", &VariblesGlobal::Fields);

}  // namespace game
