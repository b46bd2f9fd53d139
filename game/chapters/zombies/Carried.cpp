#include "game/chapters/zombies/Carried.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/backpack/BackpackManager.h"
#include "game/player/FPSController.h"
#include "game/player/hud/CanvasFPSController.h"

#include <algorithm>
#include <vector>

namespace game::carried {

namespace {

bool InHand(std::string_view item) { return !item.empty() && VariblesGlobal::_ItemInHand == item; }

// As the drop empties it: the model under the anchor goes, the name is cleared
// and the drop button hidden.
void EmptyHand(const engine::Behaviour& taker) {
    FPSController* player = FPSController::instance.Get();
    if (game::FPSHand* hand = player ? player->FPSHand.Get() : nullptr)
        for (engine::Transform* model : std::vector(hand->transform().children()))
            taker.DeactivateAndDestroy(&model->gameObject());
    VariblesGlobal::_ItemInHand.clear();
    if (CanvasFPSController* hud = CanvasFPSController::instance.Get()) hud->_HideDrop();
}

int InBackpack(std::string_view item) {
    const BackpackManager* backpack = BackpackManager::instance.Get();
    return backpack ? backpack->GetItemCount(item) : 0;
}

}  // namespace

int Count(std::string_view item) { return (InHand(item) ? 1 : 0) + InBackpack(item); }

int Take(const engine::Behaviour& taker, std::string_view item, int most) {
    int taken = 0;
    if (most > 0 && InHand(item)) {
        EmptyHand(taker);
        ++taken;
    }
    if (const int fromBackpack = std::min(most - taken, InBackpack(item)); fromBackpack > 0) {
        BackpackManager::instance.Get()->RemoveItem(item, fromBackpack);
        taken += fromBackpack;
    }
    return taken;
}

}  // namespace game::carried
