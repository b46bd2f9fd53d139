#pragma once
// How a bot chapter ends won, whatever its way out: the player's state becomes
// "win" (every bot switches itself off in its next frame), the player's ears
// and the HUD go, a fade and the win cut-scene play, and the win window comes
// up a while later. Each chapter keeps its own test of whether the player may
// leave; only the ending is shared.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace game::promo {

inline constexpr const char* kWinFade = "E/UI/CanvasBlackWhite";
inline constexpr const char* kWinWindow = "E/UI/CanvasWinWindows";

// Where the cut-scene is staged: a place and facing, or none for the
// template's own placement.
struct Staging {
    engine::Vec3 position{0.f};
    engine::Quat rotation{};
};

// The names the ending creates, for the caller's Lookups.
void DeclareBotWinEnding(engine::LookupBinder& l, const std::string& cutScene);

// The window's timer runs on `by`, which must outlive it (the exit stays in the scene).
void PlayBotWinEnding(engine::Behaviour& by, const std::string& cutScene, const std::optional<Staging>& at,
                      float windowAfterSeconds);

}  // namespace game::promo
