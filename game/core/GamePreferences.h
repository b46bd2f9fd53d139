#pragma once
// The game's one preferences store for the whole process, opened on first use.
#include "engine/app/Preferences.h"

#include <filesystem>

namespace game {

// Over Preferences::DefaultFile() unless redirected.
engine::Preferences& GamePreferences();
// Reopens the store over another file (tests, portable installs); an empty path
// goes back to the default file. References taken before do not follow.
void SetGamePreferencesFile(std::filesystem::path file);

}  // namespace game
