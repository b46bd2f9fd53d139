#include "game/chapters/zombies/Carried.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/FPSController.h"

#include <vector>

namespace game::carried {

namespace {

bool InHand(std::string_view item) { return !item.empty() && VariblesGlobal::_ItemInHand == item; }

void EmptyHand(const engine::Behaviour& taker) {
    if (FPSController* player = FPSController::instance.Get())
        if (game::FPSHand* hand = player->FPSHand.Get())
            for (engine::Transform* model : std::vector(hand->transform().children()))
                taker.DeactivateAndDestroy(&model->gameObject());
    VariblesGlobal::_ItemInHand.clear();
}

}  // namespace

int Count(std::string_view item) { return InHand(item) ? 1 : 0; }

int Take(const engine::Behaviour& taker, std::string_view item, int most) {
    int taken = 0;
    if (most > 0 && InHand(item)) {
        EmptyHand(taker);
        ++taken;
    }
    return taken;
}

}  // namespace game::carried
