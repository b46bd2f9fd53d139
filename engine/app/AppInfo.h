#pragma once
// Facts about this build that the game shows or records (menus, logs, saves).

namespace engine {

// The project version from CMake, e.g. "0.1.0".
const char* ApplicationVersion();

}  // namespace engine
