#include "game/enemies/Noise.h"

#include "game/enemies/GrandPaSon.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanMaNightmare.h"

namespace game::noise {

void ToGrandmother(const engine::Vec3& at) { HumanMa::PositionGo = at; }

void ToNightmareGrandmother(const engine::Vec3& at) { HumanMaNightmare::PositionGo = at; }

void ToSonGrandfather(const engine::Vec3& at) { GrandPaSon::PositionGo = at; }

void ToGrandfather(const engine::Vec3& at) {
    HumanPaCommand::_PositionGo2 = at;
    HumanPaCommand::State2 = 3;
}

void ToBothAdults(const engine::Vec3& at) {
    ToGrandmother(at);
    ToGrandfather(at);
}

void Reset() {
    HumanPaCommand::State2 = 0;
    HumanPaCommand::_PositionGo2 = engine::Vec3(0.f);
}

}  // namespace game::noise
