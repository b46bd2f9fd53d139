#pragma once
// The player's advertising-consent answer: the only value the game keeps
// between runs.
#include "game/core/GamePreferences.h"

#include <string>

namespace game {

struct ConsentPreference {
    static inline const std::string Key = "AdmobNPA";
    static constexpr int NotAsked = -1;
    static constexpr int Accepted = 0;
    static constexpr int Declined = 1;

    // An absent key means the player was never asked.
    static int Read(const engine::Preferences& store = GamePreferences());
    // Flushed at once: the answer must survive the game being killed right after.
    // False when the store could not be written.
    static bool Write(int value, engine::Preferences& store = GamePreferences());
};

}  // namespace game
