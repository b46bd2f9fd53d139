#include "game/core/GamePreferences.h"

#include <memory>
#include <utility>

namespace game {

namespace {
std::filesystem::path& RedirectedFile() {
    static std::filesystem::path file;
    return file;
}
std::unique_ptr<engine::Preferences>& Store() {
    static std::unique_ptr<engine::Preferences> store;
    return store;
}
}  // namespace

engine::Preferences& GamePreferences() {
    auto& store = Store();
    if (!store) {
        const auto& file = RedirectedFile();
        store = std::make_unique<engine::Preferences>(file.empty() ? engine::Preferences::DefaultFile() : file);
    }
    return *store;
}

void SetGamePreferencesFile(std::filesystem::path file) {
    RedirectedFile() = std::move(file);
    // Opened lazily, so pointing back at the default never reads the player's file
    // unless someone asks for it.
    Store().reset();
}

}  // namespace game
