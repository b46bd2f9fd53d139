#pragma once
// The hand-item table: for each selection name that VariblesGlobal::SelectObject
// can hold, what the hand controller shows and what a drop puts back. One row
// per item; the controller's dispatch reads the row instead of carrying a branch
// per item.
#include "engine/core/Math.h"

#include <cstddef>
#include <string_view>

namespace game {

// Where a dropped item comes back from.
enum class PutBack : unsigned char {
    Named,        // the world item found by name when the controller starts, shown again
    AxeField,     // MeHuman::gm_axe, registered by the axe's pick-up
    MolotokField, // MeHuman::gm_molotok, registered by the hammer's pick-up
    CandleCopy,   // a new copy of MeHuman::_LoadCandle (the picked one was destroyed)
    PumpkinCopy,  // a new copy of MeHuman::_LoadGoldPumpkin
    SkullCopy,    // a new "Objects/SkullKrestraj"
};

// What an item does beyond showing its model in a pose.
enum class Extra : unsigned char {
    None,
    Pistol,   // shoot button and bullet counter (Ammo)
    GunSMG,   // shoot button, bullet counter (Ammo2) and the gun sight
    Dinamit,  // the arm mesh is hidden while it is held
    Code,     // the tablet's text shows the door code
    Meat,     // the world meat waits, hidden, where the dog is sent
    Wood,     // the world board stays hidden while held
    Horcrux,  // the skull is a template in the hand bone, no hand, no pose
};

// When an item leaves the hand for good instead of being shown.
enum class Withdrawal : unsigned char {
    Never,
    PetrolPoured,  // once VariblesGlobal::carBenzin is not 0
    ObjectExists,  // once a scene object named `withdrawnBy` exists
};

struct HeldItem {
    std::string_view selection;
    std::string_view heldModel;  // empty: nothing under the hand (the skull)
    std::string_view pose;       // "pistol", "keypos", "sawpos", "wood"; empty: none
    std::string_view worldItem;  // the name the world item is found by (PutBack::Named)
    engine::Vec3 dropOffset{0.f};  // world axes, added to the drop anchor's position
    PutBack putBack = PutBack::Named;
    Extra extra = Extra::None;
    Withdrawal withdrawal = Withdrawal::Never;
    std::string_view withdrawnBy;

    // Used up rather than put back: the controller copies a template on a drop.
    bool consumable() const {
        return putBack == PutBack::CandleCopy || putBack == PutBack::PumpkinCopy || putBack == PutBack::SkullCopy;
    }
};

inline constexpr size_t kHandItemCount = 31;

// The table, in the order of the selection names.
const HeldItem (&HandItems())[kHandItemCount];
// The row of a selection name (exact, case-sensitive), or null.
const HeldItem* FindHandItem(std::string_view selection);
// The row's index in HandItems().
size_t HandItemRow(const HeldItem& item);

// The four hand poses, in the order SetAnimate clears them.
inline constexpr std::string_view kHandPoses[] = {"pistol", "keypos", "sawpos", "wood"};

}  // namespace game
