#include "engine/app/AppInfo.h"

// CMake defines this for the engine library; the fallback keeps stand-alone
// builds (tools compiled by hand, quick experiments) compiling.
#ifndef OLDHOUSE_VERSION
#define OLDHOUSE_VERSION "0.0.0"
#endif

namespace engine {

const char* ApplicationVersion() { return OLDHOUSE_VERSION; }

}  // namespace engine
