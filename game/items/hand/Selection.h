#pragma once
// The selection-change step of the hand: which item's branch runs this frame.
// While VariblesGlobal::SelectObject stays as it was, its own item's. When it
// changed, the previous item's, with ActionDropDown 2 and the "put" sound, so
// that item is put back first; the new one runs from the next frame on.
//
// The row is looked up only when the name changes, not every frame.
#include "game/items/ItemTable.h"

#include <string>

namespace engine {
class Behaviour;
}

namespace game::hand {

inline constexpr std::string_view kPutSound = "Sound/SoundPut";

class Selection {
public:
    const ItemRow* Take(const engine::Behaviour& hand);

private:
    const ItemRow* Resolve(const std::string& name);

    std::string resolvedName_;  // the name resolved_ belongs to
    const ItemRow* resolved_ = nullptr;
};

}  // namespace game::hand
