/*
 * Answers what the game does with a selection name by looking it up in one constant table of item
 * rows. The rows sit in a static inside Rows(), built on the first call, and each public function
 * here reaches them through that call, so all of them see the same array and no start-up order has
 * to be arranged. What they hand out are references, pointers or a span into that array: nothing
 * is copied, callers own nothing, and the addresses hold for the run of the program. A row's place
 * in the array is also its index, so reordering rows changes what RowIndex returns.
 */
#include "game/items/ItemTable.h"

#include "engine/core/Log.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

#include <cstdlib>
#include <string>

namespace game {
namespace {

using Texts = VariblesGlobalText;
using By = PickUpBy;
using P = PutBack;
using X = Extra;
using W = Withdrawal;

// Adds nothing to the drop anchor's position. Rows fill `held` by position, so a row that sets
// `putBack` or anything after it must write an offset first, and this names the neutral one. Only
// rows that stop at the world item's name can leave the offset to its default.
const engine::Vec3 kAtAnchor(0.f);

// Keeps the address of the string, not its text, so a later change to the string shows up in the
// message. The argument must therefore be a string that outlives the table; a temporary would bind
// to the parameter and leave a dangling pointer in the row. The parent stays at its default,
// CanvasByName.
Message IfNoPopup(const std::string& text) { return {Show::IfNoPopup, &text}; }
// Same lifetime rule as IfNoPopup. The Code row relies on the stored address: it points at
// CODEnumberGenerate, so the message shows the value that string has when it is read, not the one
// it had when the table was built.
Message Always(const std::string& text) { return {Show::Always, &text}; }

// Built on first use, so the types registered from it at start-up find it ready.
std::span<const ItemRow> Rows() {
    // clang-format off
    static const ItemRow rows[] = {
        // held: model, pose, world item, drop offset, put back, extra, withdrawn, by
        {.selectName = "Axe", .type = "Axe",
         .pickUp = {.actionSound = true, .ignoreWhileHeld = true, .slot = HandSlot::Axe},
         .held = {"FPS_axe", "sawpos", "", {0.6f, 0.f, 0.f}, P::AxeField}},
        {.selectName = "Boltorez", .type = "Boltorez",
         .pickUp = {.actionSound = true},
         .held = {"FPS_boltorez", "sawpos", "gm_boltorez"}},
        // The halloween candle: the chapter picks it up and destroys it.
        {.selectName = "Candle", .by = By::Elsewhere,
         .held = {"FPS_Candle", "sawpos", "", kAtAnchor, P::CandleCopy}},
        {.selectName = "canoePaddle", .type = "canoePaddle",
         .held = {"FPS_canoe_paddle", "sawpos", "gm_canoe_paddle"}},
        {.selectName = "Code", .type = "tabcode",
         .pickUp = {.actionSound = true, .message = Always(VariblesGlobal::CODEnumberGenerate)},
         .held = {"FPS_tabcode", "keypos", "gm_tabcode", kAtAnchor, P::Named, X::Code}},
        {.selectName = "Crowbar", .type = "Crowbar",
         .pickUp = {.actionSound = true},
         .held = {"FPS_crowbar", "sawpos", "gm_crowbar", {0.6f, 0.f, 0.3f}}},
        {.selectName = "Dinamit", .type = "Dinamit", .by = By::OwnClass,
         .pickUp = {.release = Release::AnyTime},
         .held = {"FPS_dinamit", "pistol", "gm_dinamit", {-0.3f, 0.f, -0.3f}, P::Named, X::Dinamit}},
        {.selectName = "GoldPumpkin", .by = By::Elsewhere,
         .held = {"FPS_GoldPumpkin", "keypos", "", kAtAnchor, P::PumpkinCopy}},
        // Its class says the message the first time only.
        {.selectName = "GunSMG", .type = "GunSMG", .by = By::OwnClass,
         .pickUp = {.message = Always(Texts::Text69)},
         .held = {"FPS_GunSMG", "sawpos", "gm_GunSMG", kAtAnchor, P::Named, X::GunSMG}},
        // The hand controller makes the skull models itself; the world skull goes for good.
        {.selectName = "Horcrux", .type = "SkullKristraj",
         .pickUp = {.actionSound = true, .ignoreWhileHeld = true, .after = AfterPickUp::Destroy},
         .held = {"", "", "", kAtAnchor, P::SkullCopy, X::Horcrux}},
        {.selectName = "jerrycan", .type = "jerrycan",
         .pickUp = {.message = IfNoPopup(Texts::Text16)},
         .held = {"FPS_jerrycan", "wood", "gm_jerrycan", kAtAnchor, P::Named, X::None, W::PetrolPoured}},
        {.selectName = "KeyBlue", .type = "KeyBlue",
         .pickUp = {.actionSound = true},
         .held = {"FPS_KeyBlue", "keypos", "gm_KeyBlue"}},
        {.selectName = "keycar", .type = "keycar",
         .held = {"FPS_keycar", "keypos", "gm_keycar"}},
        {.selectName = "keycar2", .type = "keycar2", .by = By::PlainRow,
         .held = {"FPS_keycar2", "keypos", "gm_keycar2"}},
        {.selectName = "KeyDark", .type = "KeyDark",
         .pickUp = {.guard = true},
         .held = {"FPS_keyDark", "keypos", "gm_KeyDark"}},
        {.selectName = "KeyGreen", .type = "KeyGreen",
         .pickUp = {.guard = true, .actionSound = true},
         .held = {"FPS_keyGreen", "keypos", "gm_KeyGreen"}},
        {.selectName = "KeyRed", .type = "KeyRed",
         .pickUp = {.guard = true, .actionSound = true},
         .held = {"FPS_keyRed", "keypos", "gm_KeyRed"}},
        {.selectName = "Knife", .type = "Knife",
         .pickUp = {.guard = true},
         .held = {"FPS_knife", "sawpos", "gm_knife"}},
        {.selectName = "Kusachki", .type = "Kusachki",
         .pickUp = {.guard = true, .actionSound = true},
         .held = {"FPS_kusachki", "sawpos", "gm_kusachki", {0.3f, 0.f, 0.f}}},
        {.selectName = "lighter", .type = "lighter",
         .pickUp = {.release = Release::AnyTime},
         .held = {"FPS_lighter", "keypos", "gm_lighter"}},
        {.selectName = "map", .type = "map",
         .held = {"FPS_map", "wood", "gm_map"}},
        // The hand controller hides "gm_meat" itself and keeps it where the dog looks for it.
        {.selectName = "meat", .type = "meat", .by = By::OwnClass,
         .pickUp = {.message = Always(Texts::Text86), .after = AfterPickUp::Stay},
         .held = {"FPS_meat", "wood", "gm_meat", kAtAnchor, P::Named, X::Meat}},
        {.selectName = "medicaltabs", .type = "medicaltabs",
         .pickUp = {.message = Always(Texts::Text87)},
         .held = {"FPS_medicaltabs", "keypos", "gm_medicaltabs"}},
        {.selectName = "Molotok", .type = "Molotok",
         .pickUp = {.actionSound = true, .ignoreWhileHeld = true, .slot = HandSlot::Molotok},
         .held = {"FPS_molotok", "sawpos", "", kAtAnchor, P::MolotokField}},
        // Its class says the message the first time only.
        {.selectName = "Pistol", .type = "Pistol", .by = By::OwnClass,
         .pickUp = {.guard = true, .actionSound = true, .message = IfNoPopup(Texts::Text3)},
         .held = {"FPS_pistol", "pistol", "gm_Pistol", kAtAnchor, P::Named, X::Pistol}},
        {.selectName = "Saw", .type = "Saw",
         .held = {"FPS_saw", "sawpos", "gm_Saw", {0.f, 0.f, -0.3f}}},
        {.selectName = "Screwdriver", .type = "Screwdriver",
         .pickUp = {.guard = true, .actionSound = true, .message = IfNoPopup(Texts::Text21)},
         .held = {"FPS_screwdriver", "sawpos", "gm_screwdriver", {0.f, 0.f, -0.1f}}},
        // The two wheels share one held model.
        {.selectName = "wheel1", .type = "wheel1",
         .pickUp = {.message = IfNoPopup(Texts::Text16)},
         .held = {"FPS_wheel", "wood", "gm_wheel1", kAtAnchor, P::Named, X::None, W::ObjectExists,
                  "NormalCar1_FrontLeftWheel"}},
        {.selectName = "wheel2", .type = "wheel2",
         .pickUp = {.message = IfNoPopup(Texts::Text16)},
         .held = {"FPS_wheel", "wood", "gm_wheel2", kAtAnchor, P::Named, X::None, W::ObjectExists,
                  "NormalCar1_FrontRightWheel"}},
        // The board stays; the hand controller hides the sawn-off "gm_wood" while it is held.
        {.selectName = "Wood", .type = "WoodGM",
         .pickUp = {.reach = 5.f, .after = AfterPickUp::Stay},
         .held = {"FPS_wood", "wood", "gm_wood", {0.2f, 0.24f, -1.5f}, P::Named, X::Wood, W::ObjectExists, "set_wood"}},
        {.selectName = "wrench01", .type = "wrench01",
         .pickUp = {.guard = true},
         .held = {"FPS_wrench01", "sawpos", "gm_wrench01", {0.1f, 0.f, 0.f}}},
    };
    // clang-format on
    return rows;
}

}  // namespace

// The span carries the array's length with it, so a new row is seen by every loop over ItemRows()
// without a count to update.
std::span<const ItemRow> ItemRows() { return Rows(); }

// Compares against `selectName`, not `type`, and the two can differ: "Wood" finds the board's row
// while its type name "WoodGM" finds nothing, and "Horcrux" is the key for the type
// "SkullKristraj". The pointer returned leads into the static table and must not be deleted.
const ItemRow* FindItemRow(std::string_view selectName) {
    // An empty name never matches, even if a row were added without a `selectName`, whose default
    // is also empty.
    if (selectName.empty()) return nullptr;
    // A linear scan in which the first match wins. Names must stay unique: a second row with the
    // same name would still appear in ItemRows() but could not be found here. Whole names are
    // compared, so "keycar" does not match "keycar2", and "keyblue" does not match "KeyBlue".
    for (const ItemRow& row : Rows())
        if (row.selectName == selectName) return &row;
    // An unknown name is an ordinary answer here, so callers have to test for null; ItemRowOf is
    // the variant for names that must exist.
    return nullptr;
}

// For names written in code, where a miss is a programming mistake such as a renamed row. It
// returns a reference, so callers need no null test, but a name that comes from data belongs in
// FindItemRow, because a miss here ends the program.
const ItemRow& ItemRowOf(std::string_view selectName) {
    if (const ItemRow* row = FindItemRow(selectName)) return *row;
    // Logged before the abort so the misspelt name is on record. The view is turned into a
    // std::string because it is being joined to other text.
    engine::Log::Error("the item table has no row \"" + std::string(selectName) + "\"");
    // Does not return, which is why no value follows; it also skips destructors and exit handlers.
    std::abort();
}

// Subtracting the array's start from the row's address gives its position: the Axe row yields 0
// and the Code row, fifth in the table, yields 4. This holds only for a reference into the table
// itself. For a copy of a row the subtraction is undefined, so keep rows by reference or pointer.
size_t RowIndex(const ItemRow& row) { return static_cast<size_t>(&row - Rows().data()); }

}  // namespace game
