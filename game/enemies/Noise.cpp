/*
 * Sends adults to a noise by overwriting their static walk targets, so the latest point wins. The
 * grandfather also needs State2 set to 3, his command, beside the point.
 */
#include "game/enemies/Noise.h"

#include "game/enemies/GrandPaSon.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanMaNightmare.h"
#include "game/enemies/HumanPa.h"

namespace game::noise {

void ToGrandmother(const engine::Vec3& at) { HumanMa::PositionGo = at; }

void ToNightmareGrandmother(const engine::Vec3& at) { HumanMaNightmare::PositionGo = at; }

void ToSonGrandfather(const engine::Vec3& at) { GrandPaSon::PositionGo = at; }

void ToGrandfather(const engine::Vec3& at) {
    HumanPa::_PositionGo2 = at;
    HumanPa::State2 = 3;
}

void ToBothAdults(const engine::Vec3& at) {
    ToGrandmother(at);
    ToGrandfather(at);
}

}  // namespace game::noise
