/*
 * Holds, as constant data, what each selection name shows in the hand and how a drop brings the
 * item back. Control enters by name: FindHandItem turns a selection into a row, and HandItemRow
 * turns a row into its position. The columns depend on each other: a row with PutBack::Named gives
 * a world item and the others leave it empty, while withdrawnBy is filled only for
 * Withdrawal::ObjectExists. Nothing changes at run time, so pointers to rows stay valid for as
 * long as the program runs.
 */
#include "game/items/HandTable.h"

namespace game {
namespace {

using P = PutBack;
using X = Extra;
using W = Withdrawal;

// Drops the item exactly at the anchor. Defined ahead of the table because the rows copy it, and
// within one source file initialisation follows the order of definition.
const engine::Vec3 kNoOffset(0.f);

// clang-format off
const HeldItem kItems[kHandItemCount] = {
    // selection    held model          pose      world item         drop offset           put back         extra       withdrawn        by
    {"Axe",         "FPS_axe",          "sawpos", "",                {0.6f, 0.f, 0.f},     P::AxeField,     X::None,    W::Never,        ""},
    {"Boltorez",    "FPS_boltorez",     "sawpos", "gm_boltorez",     kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"Candle",      "FPS_Candle",       "sawpos", "",                kNoOffset,            P::CandleCopy,   X::None,    W::Never,        ""},
    {"canoePaddle", "FPS_canoe_paddle", "sawpos", "gm_canoe_paddle", kNoOffset,           P::Named,        X::None,    W::Never,        ""},
    {"Code",        "FPS_tabcode",      "keypos", "gm_tabcode",      kNoOffset,            P::Named,        X::Code,    W::Never,        ""},
    {"Crowbar",     "FPS_crowbar",      "sawpos", "gm_crowbar",      {0.6f, 0.f, 0.3f},    P::Named,        X::None,    W::Never,        ""},
    {"Dinamit",     "FPS_dinamit",      "pistol", "gm_dinamit",      {-0.3f, 0.f, -0.3f},  P::Named,        X::Dinamit, W::Never,        ""},
    {"GoldPumpkin", "FPS_GoldPumpkin",  "keypos", "",                kNoOffset,            P::PumpkinCopy,  X::None,    W::Never,        ""},
    {"GunSMG",      "FPS_GunSMG",       "sawpos", "gm_GunSMG",       kNoOffset,            P::Named,        X::GunSMG,  W::Never,        ""},
    {"Horcrux",     "",                 "",       "",                kNoOffset,            P::SkullCopy,    X::Horcrux, W::Never,        ""},
    {"jerrycan",    "FPS_jerrycan",     "wood",   "gm_jerrycan",     kNoOffset,            P::Named,        X::None,    W::PetrolPoured, ""},
    {"KeyBlue",     "FPS_KeyBlue",      "keypos", "gm_KeyBlue",      kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"keycar",      "FPS_keycar",       "keypos", "gm_keycar",       kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"keycar2",     "FPS_keycar2",      "keypos", "gm_keycar2",      kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"KeyDark",     "FPS_keyDark",      "keypos", "gm_KeyDark",      kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"KeyGreen",    "FPS_keyGreen",     "keypos", "gm_KeyGreen",     kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"KeyRed",      "FPS_keyRed",       "keypos", "gm_KeyRed",       kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"Knife",       "FPS_knife",        "sawpos", "gm_knife",        kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"Kusachki",    "FPS_kusachki",     "sawpos", "gm_kusachki",     {0.3f, 0.f, 0.f},     P::Named,        X::None,    W::Never,        ""},
    {"lighter",     "FPS_lighter",      "keypos", "gm_lighter",      kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"map",         "FPS_map",          "wood",   "gm_map",          kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"meat",        "FPS_meat",         "wood",   "gm_meat",         kNoOffset,            P::Named,        X::Meat,    W::Never,        ""},
    {"medicaltabs", "FPS_medicaltabs",  "keypos", "gm_medicaltabs",  kNoOffset,            P::Named,        X::None,    W::Never,        ""},
    {"Molotok",     "FPS_molotok",      "sawpos", "",                kNoOffset,            P::MolotokField, X::None,    W::Never,        ""},
    {"Pistol",      "FPS_pistol",       "pistol", "gm_Pistol",       kNoOffset,            P::Named,        X::Pistol,  W::Never,        ""},
    {"Saw",         "FPS_saw",          "sawpos", "gm_Saw",          {0.f, 0.f, -0.3f},    P::Named,        X::None,    W::Never,        ""},
    {"Screwdriver", "FPS_screwdriver",  "sawpos", "gm_screwdriver",  {0.f, 0.f, -0.1f},    P::Named,        X::None,    W::Never,        ""},
    // The two wheels share one held model.
    {"wheel1",      "FPS_wheel",        "wood",   "gm_wheel1",       kNoOffset,            P::Named,        X::None,    W::ObjectExists, "NormalCar1_FrontLeftWheel"},
    {"wheel2",      "FPS_wheel",        "wood",   "gm_wheel2",       kNoOffset,            P::Named,        X::None,    W::ObjectExists, "NormalCar1_FrontRightWheel"},
    {"Wood",        "FPS_wood",         "wood",   "gm_wood",         {0.2f, 0.24f, -1.5f}, P::Named,        X::Wood,    W::ObjectExists, "set_wood"},
    {"wrench01",    "FPS_wrench01",     "sawpos", "gm_wrench01",     {0.1f, 0.f, 0.f},     P::Named,        X::None,    W::Never,        ""},
};
// clang-format on

}  // namespace

// Returning the array by reference keeps its length in the type, so a range-for works on the
// result. kHandItemCount has to follow the rows: one row too many does not compile, but a count of
// 32 with 31 rows would quietly add a last row with an empty selection and PutBack::Named.
const HeldItem (&HandItems())[kHandItemCount] { return kItems; }

// Scans from the top and the first match wins, so selection names must be unique. Whole names are
// compared: "keycar" gives row 12 and never "keycar2" in row 13, while "Keycar" gives null.
const HeldItem* FindHandItem(std::string_view selection) {
    // An empty selection is the normal empty hand, the state a drop request leaves behind, so it
    // gets null without a scan.
    if (selection.empty()) return nullptr;
    for (const HeldItem& item : kItems)
        if (item.selection == selection) return &item;
    // An unknown name has no default row, so callers must test the result before reading it.
    return nullptr;
}

// Subtracts addresses, so the argument must be a row of this very table; a copied HeldItem would
// make the result undefined. "Axe" gives 0 and "wheel1" gives 27. Inserting a row shifts the index
// of those after it.
size_t HandItemRow(const HeldItem& item) { return static_cast<size_t>(&item - kItems); }

}  // namespace game
