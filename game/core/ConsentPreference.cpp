/*
 * Reads and writes the consent answer as one integer, saving the store with each write.
 */
#include "game/core/ConsentPreference.h"

namespace game {

int ConsentPreference::Read(const engine::Preferences& store) { return store.GetInt(Key, NotAsked); }

bool ConsentPreference::Write(int value, engine::Preferences& store) {
    store.SetInt(Key, value);
    return store.Save();
}

}  // namespace game
