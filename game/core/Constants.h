#pragma once
// String constants the game compares state against. They are std::string so that
// `VariblesGlobal::_GameMode == GameModeConst::Hard` compares contents, never
// pointers.
#include <string>

namespace game {

// Difficulty names as the bot chapters read them from VariblesGlobal::_GameMode.
struct GameModeConst {
    static inline const std::string Ghost = "ghost";
    static inline const std::string Easy = "easy";
    static inline const std::string Norm = "norm";
    static inline const std::string Hard = "hard";
};

// States of the player held by the first-person controller.
struct PlayerStateConstants {
    static inline const std::string Norm = "norm";
    static inline const std::string Hide = "hide";
    static inline const std::string Dead = "dead";
    static inline const std::string Win = "win";
    static inline const std::string Loose = "loose";
};

// States of a bot.
struct BotStateConstants {
    static inline const std::string Norm = "norm";
    static inline const std::string Dead = "dead";
    static inline const std::string Wait = "wait";
};

// The name of a numeric GameMode, for the loaders that copy GameMode into
// _GameMode. The numbering follows the mode panel's buttons, not the order of the
// constants above. An unknown number plays as classic rather than failing a load.
inline std::string GameModeName(int gameMode) {
    switch (gameMode) {
        case 0: return GameModeConst::Ghost;
        case 2: return GameModeConst::Hard;
        case 3: return GameModeConst::Easy;
        default: return GameModeConst::Norm;
    }
}

}  // namespace game
