/*
 * Treats the hand and the backpack as one store of an item, for counting and for handing over.
 */
#include "game/chapters/zombies/Carried.h"

#include "game/core/VariblesGlobal.h"
#include "game/items/backpack/BackpackManager.h"
#include "game/items/backpack/InteractableItem.h"

#include <algorithm>

namespace game::carried {

namespace {

// An empty name never counts as held, even if the hand's name is empty too.
bool InHand(std::string_view item) { return !item.empty() && VariblesGlobal::_ItemInHand == item; }

int InBackpack(std::string_view item) {
    const BackpackManager* backpack = BackpackManager::instance.Get();
    return backpack ? backpack->GetItemCount(item) : 0;
}

}  // namespace

int Count(std::string_view item) { return (InHand(item) ? 1 : 0) + InBackpack(item); }

int Take(const engine::Behaviour& taker, std::string_view item, int most) {
    int taken = 0;
    if (most > 0 && InHand(item)) {
        InteractableItem::EmptyHand(taker);
        ++taken;
    }
    // With most 3, one in hand and five in the backpack, this removes min(2, 5) = 2 and the answer
    // is 3. A positive number also proves the backpack exists.
    if (const int fromBackpack = std::min(most - taken, InBackpack(item)); fromBackpack > 0) {
        BackpackManager::instance.Get()->RemoveItem(item, fromBackpack);
        taken += fromBackpack;
    }
    return taken;
}

}  // namespace game::carried
