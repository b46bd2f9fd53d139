/*
 * Compares the wanted item name with the one acted on last and returns the row to run, delaying a
 * new item by one call so the old one can be put away.
 */
#include "game/items/hand/Selection.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/VariblesGlobal.h"

namespace game::hand {

const ItemRow* Selection::Take(const engine::Behaviour& hand) {
    std::string& now = VariblesGlobal::SelectObject;
    std::string& old = VariblesGlobal::SelectObjectOld;
    if (now == old) return Resolve(now);
    // An empty old name means nothing was held, so picking up a first item makes no put sound.
    if (!old.empty()) hand.Instantiate(kPutSound, hand.transform().position(), engine::IdentityQuat());
    VariblesGlobal::ActionDropDown = 2;
    // Must run before old is overwritten. Going from "Pistol" to "GunSMG", this call returns the
    // Pistol row and the next one the GunSMG row.
    const ItemRow* previous = Resolve(old);
    old = now;
    return previous;
}

const ItemRow* Selection::Resolve(const std::string& name) {
    if (name != resolvedName_) {
        resolvedName_ = name;
        resolved_ = FindItemRow(name);
    }
    return resolved_;
}

}  // namespace game::hand
