#pragma once
// The item table: one row per selection name VariblesGlobal::SelectObject can
// hold, with all the game does with that item. The pick-up half says how its
// world object is taken (reach, release rule, sound, message); the hand half
// says what the hand controller shows while it is held and what a drop puts
// back. Items that are nothing but their row get their behaviour type from the
// row (HandItems.cpp registers it under `type`), so adding one is a row here
// plus its scene objects: the world object carrying `type` and the held model.
#include "engine/core/Math.h"
#include "game/items/ItemBase.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace game {

// Who makes the behaviour of the world object.
enum class PickUpBy : uint8_t {
    Row,        // the row alone: a clickable item registered under `type`
    PlainRow,   // the row alone, on a plain behaviour (no _ClickAction for scene bindings)
    OwnClass,   // a class of its own registers `type` and takes the rest from the row
    Elsewhere,  // something else puts it in the hand; no behaviour type of its own
};

// What becomes of the world object when it is picked up.
enum class AfterPickUp : uint8_t {
    Hide,     // the usual: the hand controller shows it again on a drop
    Stay,     // the hand controller hides it (or a stand-in) itself
    Destroy,  // the drop creates a new one
};

// The hand controller slot an item registers itself in, for the items the
// controller cannot find by a fixed scene name.
enum class HandSlot : uint8_t { None, Axe, Molotok };

struct PickUpRow {
    float reach = 3.f;
    Release release = Release::Rule;
    bool guard = false;            // the drop-button guard (ClickUI): no pick-up through the button
    bool actionSound = false;      // "Sound/SoundAction" on pick-up
    bool ignoreWhileHeld = false;  // a second one while this name is held does nothing
    HandSlot slot = HandSlot::None;
    Message message{};
    AfterPickUp after = AfterPickUp::Hide;
};

// Where a dropped item comes back from.
enum class PutBack : uint8_t {
    Named,        // the world item found by name when the controller starts, shown again
    AxeField,     // MeHuman::gm_axe, registered by the axe's pick-up
    MolotokField, // MeHuman::gm_molotok, registered by the hammer's pick-up
    CandleCopy,   // a new copy of MeHuman::_LoadCandle (the picked one was destroyed)
    PumpkinCopy,  // a new copy of MeHuman::_LoadGoldPumpkin
    SkullCopy,    // a new kSkullInWorld
};

// What an item does beyond showing its model in a pose.
enum class Extra : uint8_t {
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
enum class Withdrawal : uint8_t {
    Never,
    PetrolPoured,  // once VariblesGlobal::carBenzin is not 0
    ObjectExists,  // once a scene object named `withdrawnBy` exists
};

struct HeldRow {
    std::string_view heldModel{};  // empty: nothing under the hand (the skull)
    std::string_view pose{};       // one of kHandPoses; empty: none
    std::string_view worldItem{};  // the name the world item is found by (PutBack::Named)
    engine::Vec3 dropOffset{0.f};  // world axes, added to the drop anchor's position
    PutBack putBack = PutBack::Named;
    Extra extra = Extra::None;
    Withdrawal withdrawal = Withdrawal::Never;
    std::string_view withdrawnBy{};

    // Used up rather than put back: the controller copies a template on a drop.
    bool consumable() const {
        return putBack == PutBack::CandleCopy || putBack == PutBack::PumpkinCopy || putBack == PutBack::SkullCopy;
    }
};

struct ItemRow {
    std::string_view selectName{};
    std::string_view type{};  // the behaviour type of its world object, as scene files name it
    PickUpBy by = PickUpBy::Row;
    PickUpRow pickUp{};
    HeldRow held{};
};

// The table, in the order of the selection names.
std::span<const ItemRow> ItemRows();
// The row of a selection name (exact, case-sensitive), or null.
const ItemRow* FindItemRow(std::string_view selectName);
// The row of a name the code knows is there (a class of its own asks for its row).
const ItemRow& ItemRowOf(std::string_view selectName);
// The row's index in ItemRows().
size_t RowIndex(const ItemRow& row);

// The four hand poses, in the order SetAnimate clears them.
inline constexpr std::string_view kHandPoses[] = {"pistol", "keypos", "sawpos", "wood"};

// The skull held for "Horcrux" and the one a drop puts into the world.
inline constexpr std::string_view kSkullInHand = "Objects/SkullKrestrajFPS";
inline constexpr std::string_view kSkullInWorld = "Objects/SkullKrestraj";

}  // namespace game
