#pragma once
// What the bot-chapter player carries of one item: the one in the hand and the
// ones in the backpack, counted and handed over together, as the chapter's
// machines take them.
#include "engine/core/Behaviour.h"

#include <string_view>

namespace game::carried {

// How many of the item the player has, hand and backpack together.
int Count(std::string_view item);

// Hands over up to most of them, the hand's first (the hand is emptied as the
// drop would empty it), then the backpack's; answers how many went.
int Take(const engine::Behaviour& taker, std::string_view item, int most);

}  // namespace game::carried
