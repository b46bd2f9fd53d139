#pragma once
// The press-and-release rule every clickable of the world follows: a press counts
// when the player body stands within the clickable's reach, and the release acts
// when it comes at most 0.3 s of game time after the last accepted press, the
// player still within reach. A press out of reach leaves the old press time, so
// a quick release after an older accepted press still counts.
//
// Free functions, because a few clickables are plain behaviours rather than
// ClickObjects, and all of them must measure the same way.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game::click {

inline constexpr float kReleaseWindow = 0.3f;
// Where a clickable's clickTime starts: long before any release, so a release
// with no accepted press behind it never counts, even in a scene's first 0.3 s.
inline constexpr float kNeverPressed = -1.0e9f;

// The player body every clickable measures its reach from.
engine::GameObject* FindPlayer(const engine::Behaviour& self);

// Straight-line 3D distance from the player's body to the clickable's object is
// at most reach. False when there is no player.
bool PlayerWithin(const engine::Behaviour& self, const engine::ObjectRef& player, float reach);

// Records the press time when the player is within reach; true when it did.
bool AcceptPress(const engine::Behaviour& self, const engine::ObjectRef& player, float reach, float& clickTime);

// The release acts: within the window of the last accepted press, still in reach.
bool ReleaseCounts(const engine::Behaviour& self, const engine::ObjectRef& player, float reach, float clickTime);

// The drop-button guard: true while the pointer (the mouse or any finger) is
// over the HUD and the HUD element selected last is the drop button
// "IcoDropDown", so pressing the drop button on top of an item does not pick
// that item up again.
bool PointerOnDropButton(const engine::Behaviour& self);

}  // namespace game::click
